/*
 * Builds the table of tween functions that scripts call by name. Each target property is a finder,
 * a function that looks in a script value for the right kind of object and returns a TweenProperty
 * or nothing. Templates take a finder as a parameter and turn its result into a move, jump, punch,
 * shake or turn, wrapped in an XTween handle. A target of the wrong kind therefore ends in a null
 * handle and not in an error. Combining finders with these templates keeps most table entries to
 * one line.
 */
#include "ui/tween/XStaticSkeltow.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/script/LuaHandle.h"
#include "engine/tween/LegTween.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TextTween.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace ringside {
namespace {

using Handle = Ref<XTween>;
/// None when the target is not of the kind that has the property.
using Found = std::optional<TweenProperty>;
using Finder = Found (*)(const Value& obj);
using Space = TweenProperty::Space;

// What can be tweened.

template <class T, auto Getter, auto Setter>
Found Property(const Value& obj) {
    const Ref<T> target = ObjectIn<T>(obj);
    return target ? Found(TweenProperty::Of(*target, Getter, Setter)) : std::nullopt;
}

// Makes a plain data member usable where Property expects accessors: the member pointer itself
// serves as the getter, and a small lambda as the setter.
template <class T, auto Member>
Found Field(const Value& obj) {
    return Property<T, Member, [](T& target, const auto& value) { target.*Member = value; }>(obj);
}

// Narrows a finder to one component of its value, such as 0 for x or 3 for the alpha of a colour.
template <Finder Whole, int Index>
Found Part(const Value& obj) {
    const Found whole = Whole(obj);
    return whole ? Found(whole->Component(Index)) : std::nullopt;
}

// The end value given to a blended property is an amount to add, not a value to arrive at; MoveBy
// and BlendColor rely on this.
template <Finder Plain>
Found Blended(const Value& obj) {
    const Found plain = Plain(obj);
    return plain ? Found(plain->Blended()) : std::nullopt;
}

template <Finder... Choices>
Found FirstOf(const Value& obj) {
    // The fold stops at the first finder with a result, so the order of the choices decides when a
    // value could match several.
    Found found;
    ((found = Choices(obj)) || ...);
    return found;
}

constexpr Finder position = Property<Transform, &Transform::GetPosition, &Transform::SetPosition>;
constexpr Finder localPosition = Property<Transform, &Transform::GetLocalPosition, &Transform::SetLocalPosition>;
constexpr Finder angles = Property<Transform, &Transform::GetEulerAngles, &Transform::SetEulerAngles>;
constexpr Finder localAngles = Property<Transform, &Transform::GetLocalEulerAngles, &Transform::SetLocalEulerAngles>;
constexpr Finder scale = Property<Transform, &Transform::GetLocalScale, &Transform::SetLocalScale>;
constexpr Finder anchorPos = Property<UiRect, &UiRect::GetAnchoredPosition, &UiRect::SetAnchoredPosition>;
constexpr Finder anchorPos3D = Property<UiRect, &UiRect::GetAnchoredPosition3D, &UiRect::SetAnchoredPosition3D>;
constexpr Finder sizeDelta = Property<UiRect, &UiRect::GetSizeDelta, &UiRect::SetSizeDelta>;
constexpr Finder fillAmount = Property<UiImage, &UiImage::GetFillAmount, &UiImage::SetFillAmount>;
constexpr Finder textColor = Property<UiText, &UiText::GetColor, &UiText::SetColor>;

// Holds the kinds whose alpha can also be faded, which is why it stands apart from the wider
// colour finder below.
constexpr Finder surfaceColor = FirstOf<Property<Material, &Material::GetMainColor, &Material::SetMainColor>,
                                        Field<SpriteRenderer, &SpriteRenderer::color>,
                                        Property<UiGraphic, &UiGraphic::GetColor, &UiGraphic::SetColor>,
                                        Property<UiOutline, &UiOutline::GetColor, &UiOutline::SetColor>>;
constexpr Finder color = FirstOf<Field<Camera, &Camera::backgroundColor>, Field<Light, &Light::color>, surfaceColor>;
// Volume and group alpha are tried before the alpha of a colour. The last choice is built on
// surfaceColor, so the background of a camera and the colour of a light can be tweened but not
// faded.
constexpr Finder fade = FirstOf<Property<AudioSource, &AudioSource::GetVolume, &AudioSource::SetVolume>,
                                Property<UiGroup, &UiGroup::GetAlpha, &UiGroup::SetAlpha>, Part<surfaceColor, 3>>;

// Starts from the camera and moves its transform, so a value without a camera gives nothing even
// if it has a transform.
Found CameraPosition(const Value& obj) {
    const Ref<Camera> camera = ObjectIn<Camera>(obj);
    return camera ? localPosition(Ref<Object>(camera->GetTransform())) : std::nullopt;
}

// The ways to tween it.

Handle Wrap(Ref<Tween> tween) {
    return New<XTween>(std::move(tween));
}

// The common path for tweens towards a fixed end. The type of the end value has to fit the
// property: a number for one component, a vector or colour for a whole value.
template <Finder Find, class T>
Handle Snapping(const Value& obj, T to, float duration, bool snapping) {
    const Found found = Find(obj);
    return found ? Wrap(New<ValueTween>(found->Snapped(snapping), ToComponents(to), duration)) : nullptr;
}

template <Finder Find, class T>
Handle Smooth(const Value& obj, T to, float duration) {
    return Snapping<Find>(obj, to, duration, false);
}

// The vector is a distance to cover, because the property is blended before the tween is made.
template <Finder Find>
Handle MoveBy(const Value& obj, Vector3 by, float duration, bool snapping) {
    return Snapping<Blended<Find>>(obj, by, duration, snapping);
}

template <Finder Find, class T>
Handle Jump(const Value& obj, T to, float height, int hops, float duration, bool snapping) {
    const Found found = Find(obj);
    return found ? Wrap(New<JumpTween>(found->Snapped(snapping), ToComponents(to), height, hops, duration)) : nullptr;
}

template <Finder Find, class T>
Handle SnappingPunch(const Value& obj, T punch, float duration, int vibrato, float elasticity, bool snapping) {
    const Found found = Find(obj);
    if (!found) return nullptr;
    return Wrap(LegTween::Punch(found->Snapped(snapping), ToComponents(punch), duration, vibrato, elasticity));
}

template <Finder Find>
Handle Punch(const Value& obj, Vector3 punch, float duration, int vibrato, float elasticity) {
    return SnappingPunch<Find>(obj, punch, duration, vibrato, elasticity, false);
}

/// `Strength` is a vector, or one number for all axes.
template <Finder Find, class Strength>
Handle SnappingShake(const Value& obj, float duration, Strength strength, int vibrato, float randomness,
                     bool snapping) {
    const Found found = Find(obj);
    if (!found) return nullptr;
    // The comparison gives 1 or 0 for the third axis, so that a flat property is not shaken in
    // depth. A strength of 5 becomes (5, 5, 0) for an anchored position with two components and
    // (5, 5, 5) for angles with three.
    const Vector3 reach = Vector3(strength) * Vector3(1, 1, found->componentCount > 2);
    return Wrap(LegTween::Shake(found->Snapped(snapping), reach, duration, vibrato, randomness));
}

template <Finder Find, class Strength>
Handle Shake(const Value& obj, float duration, Strength strength, int vibrato, float randomness) {
    return SnappingShake<Find>(obj, duration, strength, vibrato, randomness, false);
}

// Used where the end value is a turn about the world's or the object's own axes, rather than a set
// of angles to arrive at.
template <Space Axes>
Found Turn(const Value& obj) {
    const Ref<Transform> transform = ObjectIn<Transform>(obj);
    return transform ? Found(TweenProperty::TurnOf(*transform, Axes)) : std::nullopt;
}

// The two modes that add a turn do not use the finder at all; they treat the vector as a turn
// about the axes they name. The other modes tween the found angles towards the vector, and Fast
// alone also asks for the shorter way round.
template <Finder Find>
Handle Rotate(const Value& obj, Vector3 to, float duration, XRotateMode mode) {
    if (mode == XRotateMode::WorldAxisAdd) return Smooth<Turn<Space::World>>(obj, to, duration);
    if (mode == XRotateMode::LocalAxisAdd) return Smooth<Turn<Space::Local>>(obj, to, duration);
    const Found found = Find(obj);
    if (!found) return nullptr;
    const Ref<ValueTween> tween = New<ValueTween>(*found, ToComponents(to), duration);
    if (mode == XRotateMode::Fast) tween->TakeShorterWay();
    return Wrap(tween);
}

// A mode that names its axes takes precedence over the template's choice. Rotate then returns
// before it uses its finder, so passing the world angles here has no effect on the result.
template <Space Axes>
Handle RotateBy(const Value& obj, Vector3 by, float duration, XRotateMode mode) {
    const bool namesAxes = mode == XRotateMode::WorldAxisAdd || mode == XRotateMode::LocalAxisAdd;
    return namesAxes ? Rotate<angles>(obj, by, duration, mode) : Smooth<Turn<Axes>>(obj, by, duration);
}

Handle LookAt(const Value& obj, Vector3 towards, float duration, XAxisConstraint constraint, Vector3 up) {
    const Ref<Transform> transform = ObjectIn<Transform>(obj);
    if (!transform) return nullptr;
    // The angles can be read without a check, since the transform they belong to has just been
    // found in the same value.
    const Ref<ValueTween> tween = New<ValueTween>(*angles(obj), ToComponents(towards), duration);
    // The constrained axis gets 0 and the others 1. With a constraint on Y, a point 3 to the side
    // and 4 above gives the direction (3, 0, 0), so the object does not tilt towards it. A
    // constraint that names no axis leaves the direction whole.
    const Vector3 free(constraint != XAxisConstraint::X, constraint != XAxisConstraint::Y,
                       constraint != XAxisConstraint::Z);
    tween->TakeShorterWay();
    // The end value starts out as a point in space and has to become angles before it can be
    // compared with the current ones. The object's position is read when the end is resolved, not
    // when the tween is made.
    tween->ResolveEndWith([transform, free, up](const Vector4& point) {
        return ToComponents(ToEuler(LookRotation((Vector3(point) - transform->GetPosition()) * free, up)));
    });
    return Wrap(tween);
}

Handle BlendColor(const Value& obj, Color to, float duration) {
    const Found found = textColor(obj);
    if (!found) return nullptr;
    const Ref<ValueTween> tween = New<ValueTween>(found->Blended(), ToComponents(to), duration);
    // A blended tween needs a difference, so the target colour is turned into one when the end is
    // resolved: from 0.2 to 1.0 a component has 0.8 to go. If the current colour cannot be read,
    // the difference is zero and nothing changes.
    tween->ResolveEndWith([get = found->get](const Vector4& end) { return end - get().value_or(end); });
    return Wrap(tween);
}

std::string ScrambleLetters(XScrambleMode mode, const std::string& custom) {
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", digits = "0123456789";
    switch (mode) {
        case XScrambleMode::None: return "";
        case XScrambleMode::Uppercase: return upper;
        case XScrambleMode::Lowercase: return Text::ToLower(upper);
        case XScrambleMode::Numerals: return digits;
        // Reached by Custom and by modes without a case of their own. Custom without letters falls
        // back to the full set of upper case, lower case and digits.
        default:
            return mode == XScrambleMode::Custom && !custom.empty() ? custom : upper + Text::ToLower(upper) + digits;
    }
}

// The custom letters matter only in Custom mode; ScrambleLetters ignores them in the others. With
// None the set is empty.
Handle TypeText(const Value& obj, std::string to, float duration, bool richText, XScrambleMode mode,
                std::string letters) {
    const Ref<UiText> text = ObjectIn<UiText>(obj);
    if (!text) return nullptr;
    return Wrap(New<TextTween>(
        *text, [text] { return text->GetText(); }, [text](const std::string& typed) { text->SetText(typed); },
        std::move(to), duration, TextTween::Options{richText, ScrambleLetters(mode, letters)}));
}

// The target must have a UiRect; a plain transform gives a null handle.
Handle FollowPath(const Value& obj, std::vector<Vector3> waypoints, float duration, PathType type, PathTurning turning,
                  int resolution) {
    const Ref<UiRect> rect = ObjectIn<UiRect>(obj);
    return rect ? Wrap(PathTween::Create(*rect, std::move(waypoints), duration, type, turning, resolution)) : nullptr;
}

// These functions tween a value through script callbacks instead of looking for a property on a
// target.
void DescribeValueFactories(Class<XStaticSkeltow>& c) {
    using Getter = Delegate<Vector3()>;
    using Setter = Delegate<void(Vector3)>;
    c.Function("Sequence", [] { return New<XSequence>(); })
        .Function("To",
                  [](Delegate<void(float)> callback, float start, float end, float duration) {
                      // A property without an owner and with one component, whose start is the
                      // fixed number passed in. The setter returns whether the callback succeeded,
                      // and a missing callback counts as success.
                      const TweenProperty number = {
                          nullptr, 1, [start] { return std::optional(ToComponents(start)); },
                          [callback](const Vector4& value) { return !callback || callback.Try(value.x); }};
                      return Wrap(New<ValueTween>(number, ToComponents(end), duration));
                  })
        .Function(
            "Punch",
            [](Getter get, Setter set, Vector3 direction, float duration, int vibrato, float elasticity) {
                return Wrap(LegTween::Punch(TweenProperty::Of(get, set), direction, duration, vibrato, elasticity));
            })
        .Function("Shake",
                  [](Getter get, Setter set, float duration, float strength, int vibrato, float randomness, bool flat) {
                      // A flat shake leaves the third axis still: a strength of 2 gives (2, 2, 0).
                      const Vector3 reach(strength, strength, flat ? 0 : strength);
                      return Wrap(LegTween::Shake(TweenProperty::Of(get, set), reach, duration, vibrato, randomness));
                  })
        .Function(
            "ToAlpha",
            [](Delegate<Color()> get, Delegate<void(Color)> set, float to, float duration) {
                // Tweens only the fourth component, although the script's callbacks deal in whole
                // colours.
                return Wrap(New<ValueTween>(TweenProperty::Of(get, set).Component(3), ToComponents(to), duration));
            })
        .Function("ToArray", [](Getter get, Setter set, std::vector<Vector3> to, std::vector<float> durations) {
            // The two lists belong together, one with the points to pass through and one with the
            // times.
            return Wrap(LegTween::Through(TweenProperty::Of(get, set), to, durations));
        });
}

}  // namespace

void XStaticSkeltow::Describe(Class<XStaticSkeltow>& c) {
    DescribeValueFactories(c);

    // The plain names take an end value, while those with By take an amount to add. The shake
    // names that occur twice differ in their strength, a vector or one number for all axes.
    // DOScale spreads its number over three axes, and DOScaleV takes a vector.
    c.Function("DOMove", &Snapping<position, Vector3>)
        .Function("DOMoveX", &Snapping<Part<position, 0>, float>)
        .Function("DOMoveY", &Snapping<Part<position, 1>, float>)
        .Function("DOMoveZ", &Snapping<Part<position, 2>, float>)
        .Function("DOLocalMove", &Snapping<localPosition, Vector3>)
        .Function("DOLocalMoveX", &Snapping<Part<localPosition, 0>, float>)
        .Function("DOLocalMoveY", &Snapping<Part<localPosition, 1>, float>)
        .Function("DOLocalMoveZ", &Snapping<Part<localPosition, 2>, float>)
        .Function("DOJump", &Jump<position, Vector3>)
        .Function("DOLocalJump", &Jump<localPosition, Vector3>)
        .Function("DORotate", &Rotate<angles>)
        .Function("DOLocalRotate", &Rotate<localAngles>)
        .Function("DOLookAt", &LookAt)
        .Function("DOScaleV", &Smooth<scale, Vector3>)
        .Function("DOScale",
                  [](const Value& obj, float to, float time) { return Smooth<scale>(obj, Vector3(to), time); })
        .Function("DOScaleX", &Smooth<Part<scale, 0>, float>)
        .Function("DOScaleY", &Smooth<Part<scale, 1>, float>)
        .Function("DOScaleZ", &Smooth<Part<scale, 2>, float>)
        .Function("DOPunchPosition", &SnappingPunch<localPosition, Vector3>)
        .Function("DOPunchRotation", &Punch<localAngles>)
        .Function("DOPunchScale", &Punch<scale>)
        .Function("DOShakeRotation", &Shake<localAngles, Vector3>)
        .Function("DOShakeRotation", &Shake<localAngles, float>)
        .Function("DOShakeScale", &Shake<scale, Vector3>)
        .Function("DOShakeScale", &Shake<scale, float>)
        .Function("DOBlendableMoveBy", &MoveBy<position>)
        .Function("DOBlendableLocalMoveBy", &MoveBy<localPosition>)
        .Function("DOBlendableRotateBy", &RotateBy<Space::World>)
        .Function("DOBlendableLocalRotateBy", &RotateBy<Space::Local>)
        .Function("DOBlendableScaleBy", &Smooth<Blended<scale>, Vector3>);

    // DOShakePosition goes through CameraPosition and so shakes cameras alone. DOColor and DOFade
    // accept several kinds of target, in the order set by their finders.
    c.Function("DOFieldOfView", &Smooth<Field<Camera, &Camera::fieldOfView>, float>)
        .Function("DOShakePosition", &Shake<CameraPosition, Vector3>)
        .Function("DOColor", &Smooth<color, Color>)
        .Function("DOFade", &Smooth<fade, float>);

    // The anchored positions here have two components, except for DOAnchorPos3D, so the vector
    // given to DOShakeAnchorPos loses its third part. The values after FollowPath line up with its
    // last three parameters: type, turning and resolution.
    c.Function("DOText", &TypeText)
        .Function("DOBlendableColor", &BlendColor)
        .Function("DOFillAmount", &DOFillAmount)
        .Function("DOAnchorPos", &Snapping<anchorPos, Vector2>)
        .Function("DOAnchorPosX", &Snapping<Part<anchorPos, 0>, float>)
        .Function("DOAnchorPosY", &Snapping<Part<anchorPos, 1>, float>)
        .Function("DOAnchorPos3D", &Snapping<anchorPos3D, Vector3>)
        .Function("DOJumpAnchorPos", &Jump<anchorPos, Vector2>)
        .Function("DOPunchAnchorPos", &SnappingPunch<anchorPos, Vector2>)
        .Function("DOShakeAnchorPos", &SnappingShake<anchorPos, Vector3>)
        .Function("DOShakeAnchorPos", &SnappingShake<anchorPos, float>)
        .Function("DOSizeDelta", &Snapping<sizeDelta, Vector2>)
        .Function("DOLocalPath", &FollowPath, PathType::Linear, PathTurning::Full, 10);
}

// The end value is passed on as it is, without being limited here, and a target without a UiImage
// gives a null handle.
Ref<XTween> XStaticSkeltow::DOFillAmount(const Value& obj, float to, float duration) {
    return Smooth<fillAmount>(obj, to, duration);
}

}  // namespace ringside
