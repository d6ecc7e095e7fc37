#pragma once

#include "engine/animation/Playhead.h"
#include "engine/scene/Transform.h"

namespace ringside {

/// The fields that clips drive in one tree, and the values being mixed for them.
///
/// A clip's tracks are looked up when it is first mixed in; those that find no target are passed over. A field that no
/// clip drives any longer gets back the value it had when it was found.
class Pose {
public:
    /// Starts a new mix from the values at rest.
    void Begin();
    /// Moves the mix towards the clip at the playhead; at weight 1 nothing of the earlier mix is left.
    void Mix(Transform& root, const Playhead& playhead, float weight);
    /// Remembers the mix as it stands, and starts a new mix from what was remembered.
    void Hold();
    void BeginFromHeld();
    /// Leaves the fields as they are until the next mix.
    void Release();
    /// Writes the mix to the fields. Their setters may call back.
    void Apply();

    /// Calls `visit` with each object that it refers to: the fields' owners and the clips.
    template <class Visit>
    void ForEachReference(const Visit& visit) const {
        for (const Channel& channel : _channels) {
            if (channel.target) visit(channel.target.Get());
        }
        for (const BoundClip& bound : _clips) {
            if (bound.clip) visit(bound.clip.Get());
        }
    }

private:
    struct Channel {
        Ref<Component> target;
        const FieldInfo* field;
        Vector4 rest, held, value;
        bool isDriven = false;
        /// Whether the field holds something else than its value at rest.
        bool isDisplaced = false;
    };

    struct BoundClip {
        Ref<AnimationClip> clip;
        /// By track; -1 for none.
        std::vector<int> channels;
    };

    const BoundClip& Bind(Transform& root, const Ref<AnimationClip>& clip);
    int ChannelFor(Transform& root, const AnimationClip::Track& track);

    std::vector<Channel> _channels;
    std::vector<BoundClip> _clips;
    /// The values of the clip being mixed in, by channel.
    std::vector<Vector4> _sampled;
};

}  // namespace ringside
