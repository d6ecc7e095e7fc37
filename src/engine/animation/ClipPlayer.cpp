/*
 * Plays a single clip at full weight, with the playhead as its only record of whether it is
 * playing. Play copies the `clip` field into a new playhead, so a clip assigned later waits for
 * the next Play. Enabling joins the list of advanced players first and then starts the clip if
 * asked to.
 */
#include "engine/animation/ClipPlayer.h"

namespace ringside {

void ClipPlayer::Describe(Class<ClipPlayer>& c) {
    c.Base<AnimationPlayer>()
        .Field("clip", &ClipPlayer::clip)
        .Field("playAutomatically", &ClipPlayer::playAutomatically)
        .PlainProperty("isPlaying", &ClipPlayer::IsPlaying)
        .Method<&ClipPlayer::Play>("Play")
        .Method<&ClipPlayer::Stop>("Stop");
}

void ClipPlayer::Play() {
    _playhead = Playhead(clip, 0);
    _isUnderway = false;
}

void ClipPlayer::OnEnable() {
    AnimationPlayer::OnEnable();
    if (playAutomatically) Play();
}

bool ClipPlayer::Animate(float seconds) {
    // Asked before the move, so the advance that reaches the end still writes the last pose and
    // raises the last events. The one after it releases the pose.
    if (!IsPlaying()) {
        _pose.Release();
        return false;
    }
    _playhead.Advance(seconds);
    _pose.Begin();
    _pose.Mix(GetTransform(), _playhead, 1);
    // An advance of zero or backwards raises no events.
    return seconds > 0;
}

void ClipPlayer::CheckTemplate() {
    if (const auto absent = clip ? clip->FindAbsentPath(GetTransform()) : std::nullopt)
        throw Error("clip: \"{}\" animates \"{}\", but there is no such object", clip->name, *absent);
}

}  // namespace ringside
