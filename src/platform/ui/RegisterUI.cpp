#include "platform/ui/RegisterUI.h"

#include <string>

#include "platform/engine/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FocusGroup.h"
#include "platform/ui/ColorBlock.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTrigger2D.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TouchButton.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/TouchLookArea.h"

namespace engine {

void RegisterUIComponents(TypeRegistry& registry) {
    registry.Struct<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);

    registry.Register<Canvas>("Canvas")
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("uiScaleMode", &Canvas::uiScaleMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("scaleFactor", &Canvas::scaleFactor);
    registry.Register<GraphicRaycaster>("GraphicRaycaster");
    registry.Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    registry.Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Call<float>("SetAlpha", [](CanvasGroup& g, float alpha) { g.alpha = alpha; })
        .Call<bool>("SetInteractable", [](CanvasGroup& g, bool on) { g.interactable = on; })
        .Call<bool>("SetBlocksRaycasts", [](CanvasGroup& g, bool on) { g.blocksRaycasts = on; });
    registry.Register<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);

    registry.Register<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Call<bool>("SetRaycastTarget", [](Graphic& g, bool on) { g.raycastTarget = on; })
        .Field("rendererAlpha", &Graphic::rendererAlpha)
        .Operation("SetAlpha", &Graphic::SetAlpha);
    registry.Register<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Field("uvRect", &RawImage::uvRect);
    registry.Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fill)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("preserveAspect", &Image::preserveAspect)
        .Operation("SetFillAmount", &Image::SetFillAmount)
        .Call<std::string>("SetSprite", [](Image& i, std::string sprite) { i.sprite = std::move(sprite); });
    registry.Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("maxVisibleCharacters", &Text::maxVisibleCharacters)
        .Call<std::string>("SetText", [](Text& t, std::string text) { t.text = std::move(text); });

    registry.Register<Selectable>("Selectable")
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Field("isPointerDown", &Selectable::isPointerDown)
        .Field("hasFocus", &Selectable::hasFocus)
        .Operation("SetInteractable", &Selectable::SetInteractable);
    registry.Register<Button>("Button").Base<Selectable>().Field("onClick", &Button::onClick);
    registry.Register<Slider>("Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::currentValue)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Operation("SetValue", &Slider::SetValue)
        .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
        .Operation("SetNormalizedValue", &Slider::SetNormalizedValue);
    registry.Register<Toggle>("Toggle")
        .Base<Selectable>()
        .Field("graphic", &Toggle::graphic)
        .Field("isOn", &Toggle::on)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Operation("SetIsOn", &Toggle::SetIsOn)
        .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);

    registry.Register<FocusGroup>("FocusGroup")
        .Field("firstSelected", &FocusGroup::firstSelected)
        .Field("backButton", &FocusGroup::backButton)
        .Field("navigate", &FocusGroup::navigate)
        .Field("focused", &FocusGroup::focused)
        .Call<GameObject*>("Focus", [](FocusGroup& g, GameObject* o) { g.Focus(o ? o->GetComponent<Selectable>() : nullptr); })
        .Call("Submit", [](FocusGroup& g) { g.Submit(); })
        .Call("Back", [](FocusGroup& g) { g.Back(); });

    registry.Register<TouchButton>("TouchButton")
        .Field("buttonName", &TouchButton::buttonName)
        .Field("held", &TouchButton::held);
    registry.Register<TouchJoystick>("TouchJoystick")
        .Field("horizontalAxisName", &TouchJoystick::horizontalAxisName)
        .Field("verticalAxisName", &TouchJoystick::verticalAxisName)
        .Field("movementRange", &TouchJoystick::movementRange)
        .Field("axesToUse", &TouchJoystick::axesToUse)
        .Field("handle", &TouchJoystick::handle)
        .Field("value", &TouchJoystick::value);
    registry.Register<TouchLookArea>("TouchLookArea")
        .Field("horizontalAxisName", &TouchLookArea::horizontalAxisName)
        .Field("verticalAxisName", &TouchLookArea::verticalAxisName)
        .Field("sensitivity", &TouchLookArea::sensitivity);
    registry.Register<RectTrigger2D>("RectTrigger2D")
        .Field("offset", &RectTrigger2D::offset)
        .Field("size", &RectTrigger2D::size);
}

}  // namespace engine
