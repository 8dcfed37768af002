#pragma once
// Replaces a file's contents so that a reader sees the old file or the new
// one whole, never a mix: the bytes go to a temporary beside the file,
// "<file>.tmp-<pid>-<n>", made for this writer alone (several processes may
// write one file at once: parallel tests baking a scene, the game and a
// tool), and a rename puts it in place. With `durable`, the data is synced
// before the rename and the folder after it, so a crash or a power cut
// leaves the old file or the new one.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False, with `error` naming the step and the file, when it could not: the
// file is then as it was and no temporary is left behind. The folder must
// exist (a caller that may make it does so first). A folder sync that fails after the rename is only
// logged as a warning: the new contents are in place.
bool ReplaceFileContents(const std::filesystem::path& file, std::string_view bytes, bool durable, std::string& error);

}  // namespace engine
