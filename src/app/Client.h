#pragma once

namespace ringside {

/// Lets content name the game's classes, and chooses the platform's services. Call it once an engine runs.
void RegisterGameContent();

/// Does that and loads the first scene, whose root boots in the frames that follow. False when the package lacks it.
bool StartClient();

}  // namespace ringside
