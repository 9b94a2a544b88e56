// Rectangle maths under a scaled overlay canvas, and the layout groups.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Checks how anchors, pivots, offsets and layout groups turn into rectangles. The fixture uses a
// 1280x720 screen, where one canvas unit is two thirds of a pixel, so a value left in the wrong
// unit shows up at once. Placement tests set a RectTransform and compare its WorldRect in pixels.
// Layout tests build a group with children, call ForceRebuildLayoutImmediate and compare local
// positions and sizes in canvas units. No frames run, so results must come from the getters,
// SyncChain or the forced rebuild.
class RectFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        canvas = UiFactory::CreateCanvas();
        root = canvas->rectTransform();
    }
    // Without a parent the element goes directly under the canvas root, whose rectangle is 1920 x
    // 1080 units.
    RectTransform* Child(const std::string& name, Transform* parent = nullptr) {
        return UiFactory::CreateElement(name, parent ? parent : root->transform());
    }
    static void ExpectRect(const Rect& got, const Rect& want, float tol = 1e-3f) {
        EXPECT_NEAR(got.x, want.x, tol);
        EXPECT_NEAR(got.y, want.y, tol);
        EXPECT_NEAR(got.width, want.width, tol);
        EXPECT_NEAR(got.height, want.height, tol);
    }
    Canvas* canvas = nullptr;
    RectTransform* root = nullptr;
};

// Both axes give the same ratio, 1280 / 1920 = 720 / 1080 = 2/3, so the canvas's width or height
// match has no influence on it.
constexpr float k = 1280.0f / 1920.0f;  // canvas units to pixels on a 1280x720 screen

}  // namespace

// The scale blends the ratios of width and height to 1920x1080 in log space: ratioW^(1 - match) *
// ratioH^match. At 2560x1080 and 0.5 that is sqrt(4/3 * 1), about 1.155. A plain average would
// give 1.167 there, and 1.17 instead of 1 for the portrait case.
TEST(CanvasScale, ScreenSizesAgainstTheReference) {
    Canvas* canvas = UiFactory::CreateCanvas();
    struct Case {
        int w, h;
        float match;
        float want;
    };
    const Case cases[] = {
        {1920, 1080, 0.5f, 1.0f},
        {1280, 720, 0.5f, 2.0f / 3.0f},
        {2560, 1080, 0.5f, std::sqrt(2560.0f / 1920.0f)},  // wider: halfway (in log) between 1 and 4/3
        {1080, 1920, 0.5f, 1.0f},                          // portrait: 0.5625 and 1.78 balance out
        {1080, 1920, 0.0f, 0.5625f},                       // width only
        {1080, 1920, 1.0f, 1920.0f / 1080.0f},             // height only
    };
    // One canvas goes through all the cases, so its scale has to follow later changes of screen
    // size and match, not just the values at creation.
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(canvas->scaleFactor(), c.want, 1e-4) << c.w << "x" << c.h << " match " << c.match;
        // The root always covers the screen exactly.
        Rect r = canvas->rectTransform()->WorldRect();
        EXPECT_NEAR(r.x, 0, 1e-2);
        EXPECT_NEAR(r.y, 0, 1e-2);
        // The root's size in units is the screen divided by the scale. For portrait matched to
        // width that is 1080 / 0.5625 = 1920 by 1920 / 0.5625 = 3413.3 units, which multiplied
        // back covers the screen.
        EXPECT_NEAR(r.width, c.w, 1e-2);
        EXPECT_NEAR(r.height, c.h, 1e-2);
    }
}

TEST_F(RectFixture, AnchorsAndPivotPlaceElementsOnA1280x720Screen) {
    // 1280 / (2/3) = 1920 and 720 / (2/3) = 1080, so the cases can be written in reference units.
    EXPECT_NEAR(root->rect().width, 1920, 1e-3);
    EXPECT_NEAR(root->rect().height, 1080, 1e-3);
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect screen;
    };
    // Where the anchors coincide, size is the element's size; where they are apart, it is added to
    // the span between them. For the insets left 10, right 30, bottom 20, top 40 the size is -(10
    // + 30) = -40 by -(20 + 40) = -60, and the centred pivot moves by half the difference, (10 -
    // 30) / 2 = -10. The left edge is then 960 - 10 - 1880 / 2 = 10 units.
    const Case cases[] = {
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {200, 100}, Rect(100 * k, 50 * k, 200 * k, 100 * k)},
        {"top-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100},
         Rect(1280 - 220 * k, 720 - 130 * k, 200 * k, 100 * k)},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 150}, Rect(640 - 100, 360 - 50, 200, 100)},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {(10 - 30) / 2.0f, (20 - 40) / 2.0f}, {-40, -60},
         Rect(10 * k, 20 * k, 1280 - 40 * k, 720 - 60 * k)},
        {"bottom bar stretched across", {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-100, 96},
         Rect(50 * k, 12 * k, 1280 - 100 * k, 96 * k)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RectTransform* rt = Child(c.what);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetAnchoredPosition(c.position);
        rt->SetSizeDelta(c.size);
        // The rectangle is read only after all four properties are set, since its edges depend on
        // all of them together.
        ExpectRect(rt->WorldRect(), c.screen, 2e-3f);
        auto corners = rt->GetWorldCorners();  // bottom-left, top-left, top-right, bottom-right
        EXPECT_NEAR(corners[0].x, c.screen.xMin(), 2e-3);
        EXPECT_NEAR(corners[1].y, c.screen.yMax(), 2e-3);
        EXPECT_NEAR(corners[2].x, c.screen.xMax(), 2e-3);
        EXPECT_NEAR(corners[3].y, c.screen.yMin(), 2e-3);
    }
}

TEST_F(RectFixture, StretchAndOffsetsAgreeAndChildrenFollowTheParent) {
    RectTransform* panel = Child("Panel");
    // The arguments are insets from left, bottom, right and top. offsetMax is measured from the
    // parent's upper right corner, so insets of 30 and 40 read back as negative values.
    panel->Stretch(10, 20, 30, 40);
    EXPECT_NEAR(panel->offsetMin().x, 10, 1e-4);
    EXPECT_NEAR(panel->offsetMin().y, 20, 1e-4);
    EXPECT_NEAR(panel->offsetMax().x, -30, 1e-4);
    EXPECT_NEAR(panel->offsetMax().y, -40, 1e-4);
    EXPECT_NEAR(panel->rect().width, 1920 - 40, 1e-3);

    // A child anchored to the panel's top-left keeps to it as the screen changes.
    RectTransform* badge = Child("Badge", panel->transform());
    badge->SetAnchors({0, 1}, {0, 1});
    badge->SetPivot({0, 1});
    badge->SetSizeDelta({64, 64});
    badge->SetAnchoredPosition({8, -8});
    // The panel's top left corner is at (10, 1080 - 40). The badge's pivot is 8 further right and
    // 8 lower, so its left edge is 18 and its top 48 below the screen's top. Its bottom edge,
    // which Rect takes as y, is another 64 down.
    ExpectRect(badge->WorldRect(), Rect(18 * k, 720 - 48 * k - 64 * k, 64 * k, 64 * k), 2e-3f);
    Screen::SetSize(1920, 1080);
    // The same units now count as whole pixels. Nothing is synced or rebuilt after the resize, so
    // WorldRect has to take the new scale into account by itself.
    ExpectRect(badge->WorldRect(), Rect(18, 1080 - 48 - 64, 64, 64), 2e-3f);

    // Offsets can be set back directly.
    panel->SetOffsetMin({0, 0});
    panel->SetOffsetMax({0, 0});
    ExpectRect(panel->WorldRect(), Rect(0, 0, 1920, 1080), 2e-3f);
}

TEST_F(RectFixture, MovingTheTransformMovesTheAnchoredPosition) {
    RectTransform* rt = Child("Moved");
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetAnchoredPosition({100, 100});
    // Pushes the anchored position into the Transform, so that p below is the element's real
    // position and not an outdated one.
    rt->SyncChain();
    // Screen pixels are world units under an overlay; 30 px right is 45 canvas units.
    const Vector3 p = rt->transform()->position();
    rt->transform()->SetPosition(p + Vector3(30, 0, 0));
    // 30 pixels divided by 2/3 are 45 units, and 100 + 45 = 145. The getter has to notice the
    // moved Transform without another sync.
    EXPECT_NEAR(rt->anchoredPosition().x, 145, 1e-3);
    EXPECT_NEAR(rt->anchoredPosition().y, 100, 1e-3);
    // And setting the anchored position moves the Transform at the next sync.
    rt->SetAnchoredPosition({0, 0});
    rt->SyncChain();
    // The Transform sits at the pivot, so with the anchor in the lower left corner and no offset
    // it lands on the screen's left edge, whatever the element's width.
    EXPECT_NEAR(rt->transform()->position().x, 0, 1e-3);
}

TEST_F(RectFixture, HorizontalGroupSharesRoomByPreferredAndFlexibleSizes) {
    RectTransform* row = Child("Row");
    row->SetSizeDelta({600, 100});
    auto* group = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    // The order is left, right, top, bottom: 10 at both sides, 5 above and below.
    group->SetPadding({10, 10, 5, 5});
    group->SetSpacing(20);
    // With expansion off the spare 140 units stay unused at the right; otherwise the cells would
    // grow beyond their preferred widths.
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    const float widths[] = {100, 200, 100};
    RectTransform* kids[3];
    for (int i = 0; i < 3; ++i) {
        kids[i] = Child("Cell" + std::to_string(i), row->transform());
        auto* le = kids[i]->gameObject()->AddComponent<LayoutElement>();
        le->SetPreferredWidth(widths[i]);
        le->SetPreferredHeight(40);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Left-aligned from the padding, each at its preferred width, spaced.
    const float lefts[] = {10, 130, 350};
    for (int i = 0; i < 3; ++i) {
        const Rect r = kids[i]->rect();
        EXPECT_NEAR(r.width, widths[i], 1e-3) << i;
        EXPECT_NEAR(r.height, 40, 1e-3) << i;
        // The child's left edge relative to the row's left edge.
        const float left = kids[i]->transform()->localPosition().x + r.xMin() - row->rect().xMin();
        EXPECT_NEAR(left, lefts[i], 1e-3) << i;
        const float top = row->rect().yMax() - (kids[i]->transform()->localPosition().y + r.yMax());
        EXPECT_NEAR(top, 5, 1e-3) << i;
    }
    EXPECT_NEAR(group->preferredWidth(), 10 + 100 + 20 + 200 + 20 + 100 + 10, 1e-3);

    // With the middle one flexible, it takes all the surplus.
    kids[1]->gameObject()->GetComponent<LayoutElement>()->SetFlexibleWidth(1);
    // Changing the flexible width doesn't move the cells yet in this test; the rebuild applies it.
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // The preferred total is 460 of 600 units, so the middle cell grows by 140 to 340. The last
    // cell then ends at 10 + 100 + 20 + 340 + 20 + 100 = 590, right at the padding.
    EXPECT_NEAR(kids[1]->rect().width, 200 + (600 - 460), 1e-3);
    EXPECT_NEAR(kids[2]->transform()->localPosition().x + kids[2]->rect().xMax(), row->rect().xMax() - 10, 1e-3);

    // Inactive children and those ignoring layout take no room.
    kids[1]->gameObject()->SetActive(false);
    kids[2]->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    // Only the first cell still counts, and the spacing goes with the removed ones: 10 + 100 + 10
    // = 120. The value is read with no rebuild in between.
    EXPECT_NEAR(group->preferredWidth(), 10 + 100 + 10, 1e-3);
}

TEST_F(RectFixture, VerticalGroupStacksLabelsAtTheirTextHeight) {
    RectTransform* column = Child("Column");
    column->SetSizeDelta({500, 800});
    auto* group = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->SetSpacing(10);
    group->SetChildForceExpandHeight(false);
    group->SetChildAlignment(TextAnchor::UpperCenter);
    Text* a = UiFactory::CreateText("A", column->transform(), "Poziom gracza", 36);
    Text* b = UiFactory::CreateText("B", column->transform(), "Dłuższy opis, który zawija się w dwie linie tekstu", 36);
    auto* fitter = column->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The height of b depends on how its text wraps, so widths must be settled before heights are,
    // and the fitter needs both heights to replace the column's initial 800.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);

    const float lineHeight = Font::Default()->LineHeight(36);
    EXPECT_NEAR(a->rectTransform()->rect().height, lineHeight, 1e-2);
    EXPECT_NEAR(a->rectTransform()->rect().width, 500, 1e-3);  // forced to expand across
    // Guards the next check: if the text fit on one line, the height would say nothing about
    // wrapping.
    EXPECT_GE(b->layout().lines.size(), 2u);
    EXPECT_NEAR(b->rectTransform()->rect().height, b->layout().lines.size() * lineHeight, 1e-2);
    // b starts 10 below a.
    const float aBottom = a->transform()->localPosition().y + a->rectTransform()->rect().yMin();
    const float bTop = b->transform()->localPosition().y + b->rectTransform()->rect().yMax();
    // y grows upwards, so the gap is the bottom of the upper label minus the top of the lower one.
    EXPECT_NEAR(aBottom - bTop, 10, 1e-2);
    // The fitter made the column exactly as tall as its content.
    EXPECT_NEAR(column->rect().height, a->rectTransform()->rect().height + 10 + b->rectTransform()->rect().height, 1e-2);
}

TEST_F(RectFixture, GridFillsRowsFromTheStartCorner) {
    RectTransform* grid = Child("Grid");
    grid->SetSizeDelta({340, 400});
    auto* group = grid->gameObject()->AddComponent<GridLayoutGroup>();
    group->SetPadding({5, 5, 5, 5});
    group->SetCellSize({100, 50});
    group->SetSpacing({10, 10});
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(Child("Tile" + std::to_string(i), grid->transform()));
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // (340 - 10 + 10) / 110 = 3 columns.
    auto topLeft = [&](RectTransform* c) {
        const Vector3 lp = c->transform()->localPosition();
        const Rect r = c->rect();
        return Vector2(lp.x + r.xMin() - grid->rect().xMin(), grid->rect().yMax() - (lp.y + r.yMax()));
    };
    // A column step is 100 + 10 = 110 and a row step 50 + 10 = 60, both starting from the padding
    // of 5. Three cells fill the first row, so the fourth wraps to y = 65.
    const Vector2 want[] = {{5, 5}, {115, 5}, {225, 5}, {5, 65}, {115, 65}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(topLeft(cells[i]).x, want[i].x, 1e-3) << i;
        EXPECT_NEAR(topLeft(cells[i]).y, want[i].y, 1e-3) << i;
        EXPECT_NEAR(cells[i]->rect().width, 100, 1e-3);
    }
    // Five cells in three columns take two rows, 120 units in all. The grid's own height of 400
    // plays no part in it.
    EXPECT_NEAR(group->preferredHeight(), 5 + 50 + 10 + 50 + 5, 1e-3);

    // Fixed two columns from the upper right.
    group->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    group->SetConstraintCount(2);
    group->SetStartCorner(GridLayoutGroup::Corner::UpperRight);
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Two columns take up x = 5 and x = 115, and starting at the right puts the first cell into
    // the second of them. The block itself stays at the left padding and doesn't move to the
    // grid's right edge.
    EXPECT_NEAR(topLeft(cells[0]).x, 115, 1e-3);
    EXPECT_NEAR(topLeft(cells[1]).x, 5, 1e-3);
    // With two cells in a row the fifth opens the third row, at 5 + 2 * 60 = 125.
    EXPECT_NEAR(topLeft(cells[4]).y, 125, 1e-3);
}
