/*
 * Blends clip values for object fields and writes the result back through reflection. A driven
 * field has one channel whose values are held as a Vector4, so the field types share the same
 * mixing arithmetic. A mix runs from Begin or BeginFromHeld, through one Mix per playhead, to
 * Apply. Mix binds a clip's tracks to channels when it first meets the clip; channels are appended
 * and not removed, so the indices kept per clip stay valid.
 */
#include "engine/animation/Pose.h"

#include "engine/scene/SceneObject.h"

namespace ringside {
namespace {

using Kind = Type::Kind;

template <class T>
T Get(const FieldInfo& field, Object& target) {
    T value{};
    field.Get(&target, &value);
    return value;
}

template <class T>
void Set(const FieldInfo& field, Object& target, T value) {
    field.Set(&target, &value);
}

Vector4 Read(const FieldInfo& field, Object& target) {
    switch (field.type->kind) {
        case Kind::Bool: return Vector4(Get<bool>(field, target));
        case Kind::Float: return Vector4(Get<float>(field, target));
        case Kind::Vector2: return {Get<Vector2>(field, target), 0, 0};
        case Kind::Vector3: return {Get<Vector3>(field, target), 0};
        case Kind::Vector4: return Get<Vector4>(field, target);
        case Kind::Color: return Get<Color>(field, target).ToVector();
        case Kind::Quaternion: {
            const auto rotation = Get<Quaternion>(field, target);
            return {rotation.x, rotation.y, rotation.z, rotation.w};
        }
        // Kinds not listed are handled as integers, so `field.type->integer` must be set for them.
        default: {
            const Slot integer(*field.type);
            field.Get(&target, integer.Get());
            return Vector4(static_cast<float>(field.type->integer->load(integer.Get())));
        }
    }
}

void Write(const FieldInfo& field, Object& target, const Vector4& value) {
    switch (field.type->kind) {
        // A bool flips halfway through a mix: false to true at weight 0.4 gives 0.4, still false,
        // and at 0.5 it turns true.
        case Kind::Bool: return Set(field, target, value.x >= 0.5f);
        case Kind::Float: return Set(field, target, value.x);
        case Kind::Vector2: return Set(field, target, Vector2(value));
        case Kind::Vector3: return Set(field, target, Vector3(value));
        case Kind::Vector4: return Set(field, target, value);
        case Kind::Color: return Set(field, target, Color::FromVector(value));
        // The constructor takes w first, while the vector keeps it last.
        case Kind::Quaternion: return Set(field, target, Quaternion(value.w, value.x, value.y, value.z));
        default: {
            const Type::IntegerOps& ops = *field.type->integer;
            const Slot integer(*field.type);
            // Clamping keeps an overshooting value from wrapping when stored: with a maximum of
            // 255, 300 becomes 255.
            ops.store(integer.Get(), std::clamp<int64_t>(RoundToInt(value.x), ops.min, ops.max));
            field.Set(&target, integer.Get());
        }
    }
}

}  // namespace

// `isDisplaced` is left alone, since Apply needs it to tell which fields still have to go back to
// rest.
void Pose::Begin() {
    for (Channel& channel : _channels) {
        channel.value = channel.rest;
        channel.isDriven = false;
    }
}

void Pose::Mix(Transform& root, const Playhead& playhead, float weight) {
    const Ref<AnimationClip>& clip = playhead.GetClip();
    const std::vector<int>* bound = clip ? &Bind(root, clip).channels : nullptr;

    // Bind may have added channels, so the sizes are matched only now. Channels that this clip
    // doesn't drive keep their rest value as the sample: from 10 with rest 0, weight 0.25 gives
    // 7.5. Without a clip, everything moves towards rest.
    _sampled.resize(_channels.size());
    std::ranges::transform(_channels, _sampled.begin(), &Channel::rest);
    const float time = playhead.GetTime();
    for (size_t track = 0; bound && track < bound->size(); ++track) {
        const int channel = (*bound)[track];
        if (channel < 0) continue;
        _sampled[channel] = clip->tracks[track].Sample(time);
        _channels[channel].isDriven = true;
    }

    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& channel = _channels[i];
        if (weight >= 1) {
            channel.value = _sampled[i];
        } else if (channel.field->type->kind == Kind::Quaternion) {
            // A quaternion and its negative are the same rotation. Halfway between (0, 0, 0, 1)
            // and (0, 0, 0, -1) lies zero, which cannot be normalized; flipping the sample avoids
            // that and takes the shorter way.
            const Vector4 nearer = glm::dot(channel.value, _sampled[i]) < 0 ? -_sampled[i] : _sampled[i];
            channel.value = glm::normalize(glm::mix(channel.value, nearer, weight));
        } else {
            channel.value = glm::mix(channel.value, _sampled[i], weight);
        }
    }
}

void Pose::Hold() {
    for (Channel& channel : _channels) channel.held = channel.value;
}

void Pose::BeginFromHeld() {
    for (Channel& channel : _channels) {
        channel.value = channel.held;
        // A held value away from rest counts as driven, so Apply writes it even if no later clip
        // touches the channel.
        channel.isDriven = channel.held != channel.rest;
    }
}

void Pose::Release() {
    // With both flags down, Apply writes nothing, not even the rest value.
    for (Channel& channel : _channels) channel.isDriven = channel.isDisplaced = false;
}

void Pose::Apply() {
    // By index and by value, since a setter may call back and bind another clip.
    for (size_t i = 0; i < _channels.size(); ++i) {
        Channel& channel = _channels[i];
        // The old flag allows one last write after a clip stops driving the field, which puts the
        // rest value back. After that the field is left to other code.
        const bool wasDisplaced = std::exchange(channel.isDisplaced, channel.isDriven);
        const Ref<Component> target = channel.target;
        if (target && (channel.isDriven || wasDisplaced)) Write(*channel.field, *target, Vector4(channel.value));
    }
}

// The cache goes by clip alone, so one Pose must be used with one root. The returned reference
// holds until another clip is added.
const Pose::BoundClip& Pose::Bind(Transform& root, const Ref<AnimationClip>& clip) {
    const auto known = std::ranges::find(_clips, clip, &BoundClip::clip);
    if (known != _clips.end()) return *known;

    BoundClip bound{clip};
    for (const AnimationClip::Track& track : clip->tracks) bound.channels.push_back(ChannelFor(root, track));
    return _clips.emplace_back(std::move(bound));
}

int Pose::ChannelFor(Transform& root, const AnimationClip::Track& track) {
    const Ref<Transform> place = root.Find(track.path);
    const Ref<Component> target = place ? place->GetSceneObject().GetComponent(track.GetComponentClass()) : nullptr;
    if (!target) return -1;

    const FieldInfo& field = track.GetField();
    // Clips that drive the same field share a channel, which is what lets one fade into the other.
    const auto known = std::ranges::find_if(_channels, [&](const Channel& channel) {
        return channel.target == target && channel.field->name == field.name;
    });
    // Taken before push_back, which invalidates `known`. When nothing was found this is the old
    // size, and so the new channel's index.
    const int index = static_cast<int>(known - _channels.begin());
    if (known == _channels.end()) {
        const Vector4 rest = Read(field, *target);
        _channels.push_back({target, &field, rest, rest, rest});
    }
    return index;
}

}  // namespace ringside
