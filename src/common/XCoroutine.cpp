/*
 * Gives routines an owner on a hidden object that is kept across scenes, created at the first call
 * and reused afterwards.
 */
#include "common/XCoroutine.h"

#include "engine/scene/SceneObject.h"

namespace ringside {

Task<> XCoroutine::Run(const Task<>& routine) {
    Ref<CoreCoroutine>& core = Service<XCoroutine>().core;
    if (!core) {
        const Ref<SceneObject> host = SceneObject::Create("CoreCoroutine");
        host->Hide();
        host->KeepAcrossScenes();
        core = host->AddComponent<CoreCoroutine>();
    }
    return routine.OwnedBy(*core);
}

}  // namespace ringside
