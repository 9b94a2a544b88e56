// Materials, shared versus per-object copies, global shader values and texture pixels.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGen.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

using namespace engine;

namespace {

// Checks who owns material, mesh and texture data, and how values are found by name. The central
// rule is copy on first access: a renderer or mesh filter hands out the shared asset until its own
// version is asked for, then keeps and returns that one copy. Most cases therefore change one side
// and look at the other, to prove that the two are separate or still linked. The texture cases
// cover pixel order, rounding, sampling and what happens to coordinates and sizes out of range.
TEST(MaterialTest, BuiltInShadersDeclareTheGameProperties) {
    for (const char* shader : {"Lit", "Lit/Transparent", "Glass", "Unlit/Transparent"}) {
        auto m = Material::Create(shader);
        for (const char* prop : {"_Color", "_Transparency", "_BaseColorMap"})
            EXPECT_TRUE(m->HasProperty(prop)) << shader << " " << prop;
        EXPECT_EQ(m->shader()->name(), shader);
    }
    EXPECT_TRUE(Material::Create("Glass")->HasProperty("_SpecularReflectivity"));
    EXPECT_TRUE(Material::Create("Lit")->HasProperty("_SpecularReflectivity"));
    EXPECT_FALSE(Material::Create("Lit")->HasProperty("_NoSuchThing"));
    EXPECT_EQ(Material::Create("Glass")->renderQueue(), RenderQueue::Transparent);
    EXPECT_FALSE(Material::Create("Lit")->isTransparent());
}

TEST(MaterialTest, UnknownShaderWarnsAndFallsBackToLit) {
    LogCapture log;
    auto m = Material::Create("Nope/Shader");
    // Comparing pointers works because Find returns the same shader object that the material
    // holds.
    EXPECT_EQ(m->shader(), Shader::Find("Lit"));
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Unknown shader \"Nope/Shader\"; using Lit"));
}

TEST(MaterialTest, NamedValuesRoundTripAndAliases) {
    auto m = Material::Create("Glass");
    m->SetColor("_Color", Color(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_EQ(m->GetColor("_Color"), Color(0.1f, 0.2f, 0.3f, 0.9f));
    EXPECT_EQ(m->color(), m->GetColor("_BaseColor")) << "_BaseColor names _Color";
    m->SetFloat("_Transparency", 0.25f);
    EXPECT_FLOAT_EQ(m->GetFloat("_Transparency"), 0.25f);
    // A float that was never set reads as 0 instead of failing, as the _Missing check below shows,
    // so HasProperty is the way to tell an absent value from a real zero.
    m->SetInt("_Mode", 3);
    EXPECT_EQ(m->GetInt("_Mode"), 3);
    EXPECT_TRUE(m->HasProperty("_Mode"));
    EXPECT_EQ(m->GetFloat("_Missing"), 0.0f);
    auto tex = Texture2D::Create(4, 4);
    // Written under one name and read under another: both must lead to the same slot, and
    // mainTexture() to it as well.
    m->SetTexture("_MainTex", tex);
    EXPECT_EQ(m->GetTexture("_BaseColorMap"), tex) << "_MainTex names _BaseColorMap";
    EXPECT_EQ(m->mainTexture(), tex);
    // The scale is set before the texture is replaced, because it belongs to the slot and not to
    // the texture. A slot without a scale reads as (1, 1).
    m->SetMainTextureScale(Vector2(3, 1));
    m->SetTexture("_BaseColorMap", Texture2D::Create(2, 2));
    EXPECT_EQ(m->mainTextureScale(), Vector2(3, 1)) << "a new texture keeps the slot's tiling";
    EXPECT_EQ(m->GetTextureScale("_Other"), Vector2(1, 1));
}

TEST(MaterialTest, CopyPropertiesKeepsTheOwnShader) {
    auto dirty = Material::Create("Unlit/Transparent", "Dirty");
    dirty->SetFloat("_Transparency", 0.7f);
    dirty->SetTexture("_BaseColorMap", Texture2D::Create(8, 8));
    auto glass = Material::Create("Glass", "Pane");
    // Values already on the target are overwritten. Floats are copied, while the texture is the
    // same object on both sides afterwards.
    glass->CopyPropertiesFromMaterial(*dirty);
    EXPECT_EQ(glass->shader()->name(), "Glass");
    EXPECT_FLOAT_EQ(glass->GetFloat("_Transparency"), 0.7f);
    EXPECT_EQ(glass->mainTexture(), dirty->mainTexture());
    EXPECT_TRUE(glass->HasProperty("_EdgeWidth")) << "the own shader's names stay";
    dirty->SetFloat("_Transparency", 0.1f);
    EXPECT_FLOAT_EQ(glass->GetFloat("_Transparency"), 0.7f) << "copied, not linked";
}

TEST(MaterialTest, RendererCopiesMaterialsOnFirstAccessOnly) {
    auto shared = Material::Create("Lit", "Stone");
    auto second = Material::Create("Lit", "Moss");
    GameObject* a = GameObject::Create("A");
    a->AddComponent<MeshFilter>(MeshGen::Box());
    auto* ra = a->AddComponent<MeshRenderer>();
    ra->SetSharedMaterials({shared, second});
    GameObject* b = GameObject::Create("B");
    auto* rb = b->AddComponent<MeshRenderer>(shared);

    // The first call makes the copy and stores it in slot 0, so the order of the calls in this
    // case matters: sharedMaterial() returns the copy from here on.
    MaterialPtr own = ra->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name(), "Stone (Instance)");
    EXPECT_EQ(ra->material(), own) << "the same copy every time";
    EXPECT_EQ(ra->sharedMaterial(), own) << "the copy replaces the shared one on this renderer";
    // Painting the copy red must leave the asset at its default white, and the second renderer
    // still on the asset.
    own->SetColor(Color::red());
    EXPECT_EQ(shared->color(), Color::white());
    EXPECT_EQ(rb->sharedMaterial(), shared);

    // Asking for the whole list copies the slots that are still shared; here that is slot 1 alone.
    const auto& all = ra->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], own) << "already owned: not copied again";
    EXPECT_NE(all[1], second);
    EXPECT_EQ(all[1]->name(), "Moss (Instance)");

    shared->SetColor(Color::blue());
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::blue()) << "sharers see changes to the asset";
    // Replaces slot 0 only. The assignment also ends the ownership of the old copy, so the next
    // material() call has to make a new one, while slot 1 keeps the copy it has.
    ra->SetSharedMaterial(shared);
    EXPECT_NE(ra->material(), shared) << "after assigning a shared material, material() copies again";
    EXPECT_EQ(ra->sharedMaterials()[1], all[1]);
}

TEST(MaterialTest, MeshFilterGivesItsOwnMeshCopy) {
    auto mesh = MeshGen::Box();
    GameObject* go = GameObject::Create("Go");
    auto* f = go->AddComponent<MeshFilter>(mesh);
    EXPECT_EQ(f->sharedMesh(), mesh);
    MeshPtr own = f->mesh();
    EXPECT_NE(own, mesh);
    EXPECT_EQ(own->vertices().size(), mesh->vertices().size());
    EXPECT_EQ(f->mesh(), own);
    // Emptying the copy must not reach the source box, which keeps its 24 vertices: 6 faces with 4
    // corners each, not shared between faces.
    own->SetVertices({});
    EXPECT_EQ(mesh->vertexCount(), 24);
}

TEST(MaterialTest, GlobalValuesAreProcessWideAndResetBetweenCases) {
    // This has to come before the writes below, because it looks for the value an untouched global
    // has.
    EXPECT_EQ(Shader::GetGlobalFloat("_CausticsStrength"), 0.0f) << "nothing leaks from another case";
    Shader::SetGlobalFloat("_CausticsStrength", 0.8f);
    Shader::SetGlobalColor("_CausticsColor", Color::cyan());
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CausticsStrength"), 0.8f);
    EXPECT_EQ(Shader::GetGlobalColor("_CausticsColor"), Color::cyan());
}

TEST(TextureTest, PixelsReadWriteAndUploadOnApply) {
    auto t = Texture2D::Create(4, 2);
    EXPECT_EQ(t->GetPixel32(3, 1), Color32(0, 0, 0, 0));
    t->SetPixel(3, 1, Color(1, 0.5f, 0, 1));
    // 0.5 * 255 is 127.5, which is rounded up to 128 and not cut to 127.
    EXPECT_EQ(t->GetPixel32(3, 1), Color32(255, 128, 0, 255));
    // Row 1, column 3 of a texture 4 wide is index 1 * 4 + 3 = 7, the last of its 8 pixels.
    EXPECT_EQ(t->GetPixels32()[1 * 4 + 3], Color32(255, 128, 0, 255)) << "rows bottom first";
    EXPECT_EQ(t->GetPixel32(10, 10), t->GetPixel32(3, 1)) << "reads clamp to the edge";
    // Writes outside the texture are dropped, unlike reads, which clamp; a clamped write here
    // would change pixel (0, 0).
    t->SetPixel32(-1, 0, Color32(1, 2, 3, 4));  // ignored
    // Apply must raise the version, which lets a holder of the texture notice new pixels by
    // comparing numbers. How far it rises is left open.
    const uint32_t v = t->version();
    t->Apply();
    EXPECT_GT(t->version(), v);

    LogCapture log;
    // A 4x2 texture takes exactly 8 pixels, so a list of 3 is refused as a whole.
    EXPECT_FALSE(t->SetPixels32(std::vector<Color32>(3)));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "3 pixels given for a 4x2 texture"));
    std::vector<Color> all(8, Color(0, 0, 1, 0.5f));
    EXPECT_TRUE(t->SetPixels(all));
    EXPECT_EQ(Color32(t->GetPixels()[5]), Color32(0, 0, 255, 128));

    auto copy = t->Clone();
    copy->SetPixel32(0, 0, Color32(9, 9, 9, 9));
    EXPECT_NE(t->GetPixel32(0, 0), copy->GetPixel32(0, 0)) << "a private copy to paint on";
}

TEST(TextureTest, BilinearSampleBlendsNeighbours) {
    auto t = Texture2D::Create(2, 1);
    // Clamp matters for the sample at u = 0, which lies half a texel left of the first centre.
    // With repeat it would blend with the white texel from the other side and give about 0.5
    // instead of 0.
    t->SetWrapMode(TextureWrapMode::Clamp);
    t->SetPixel(0, 0, Color(0, 0, 0, 1));
    t->SetPixel(1, 0, Color(1, 1, 1, 1));
    // In a texture 2 wide the texel centres are at u = 0.25 and 0.75. Halfway between them black
    // and white mix to 0.5, and exactly on a centre the neighbour has no weight.
    EXPECT_NEAR(t->GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-3f);
    EXPECT_NEAR(t->GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-3f);
    EXPECT_NEAR(t->GetPixelBilinear(0.0f, 0.5f).r, 0.0f, 1e-3f);
}

TEST(TextureTest, SizesAreBounded) {
    LogCapture log;
    // Create pulls a bad size into range, so 0 becomes 1 and 99999 becomes kMaxSize, and still
    // returns a texture.
    auto t = Texture2D::Create(0, 99999);
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(t->height(), Texture2D::kMaxSize);
    // Reinitialize refuses a bad size instead of clamping it, and the texture keeps the size it
    // had.
    EXPECT_FALSE(t->Reinitialize(9000, 10));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture size 9000x10 refused"));
    EXPECT_EQ(t->width(), 1);
}

}  // namespace
