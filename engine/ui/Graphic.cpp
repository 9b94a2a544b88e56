/*
 * Awake, the rectangle getter and the canvas lookup all go through EnsureRectTransform, so neither
 * getter relies on Awake having run.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Graphic::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* Graphic::rectTransform() const { return EnsureRectTransform(gameObject()); }

Canvas* Graphic::canvas() const { return rectTransform()->canvas(); }

}  // namespace engine
