#pragma once

#include "engine/platform/FileSystem.h"

namespace QuillonFramework::Core::Save {

/// The file operations the save code uses: the engine's data-directory file system, one virtual per step,
/// so that a test can make any single step of a write fail or stop the process at it and check what is
/// left on disk.
using SaveFileSystem = engine::FileSystem;

}  // namespace QuillonFramework::Core::Save
