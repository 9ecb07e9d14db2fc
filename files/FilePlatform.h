#pragma once
// The few file operations the safe writer needs, implemented once per platform
// (FilePlatformPosix.cpp, FilePlatformWindows.cpp). Each returns an empty string on
// success and the system's reason otherwise; nothing here raises.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace heliopos::platform {

// Creates a new file beside target (same folder, a name of its own), writes bytes whole,
// gives it the permissions of the existing target (or a new document's), flushes it to
// the disk and closes it. tempName receives the file's name even on failure, when the
// file is already removed.
std::string WriteTemporaryBeside(const std::string& target, std::string_view bytes, std::string& tempName);

// Writes bytes into an existing file that is not a regular one (a device, a pipe), in
// place, each write checked and the close too.
std::string WriteInPlace(const std::string& name, std::string_view bytes);

// The file a symbolic link finally names; any other name as it is.
std::string LinkTarget(const std::string& name);

// Renames from over to, replacing to when it exists.
std::string RenameOver(const std::string& from, const std::string& to);

// Flushes the folder holding fileName, so that a rename into it survives a crash (on
// Windows the rename itself writes through).
std::string SyncFolder(const std::string& fileName);

// Removes a file; a missing file is not an error.
std::string RemoveFile(const std::string& name);

// Gives an existing file a second name (a hard link, or a copy where links fail).
std::string KeepAside(const std::string& existing, const std::string& aside);

enum class TFileKind { Missing, Regular, Folder, Other };
TFileKind KindOfFile(const std::string& name, std::uint64_t* size);

// Reads a regular file whole; the caller has checked its kind and size.
std::string ReadWhole(const std::string& name, std::size_t maxBytes, std::string& bytes);

// The name made absolute against the current folder (no link is resolved).
std::string AbsolutePath(const std::string& name);

// The files a save of target may leave behind when it is stopped: its temporaries
// (WriteTemporaryBeside) and their ".old" companions, full names.
std::vector<std::string> LeftoversOf(const std::string& target);

// Waits until no other program (or thread) saves into the folder of fileName, and holds
// it until UnlockSaves. Returns a handle; a folder that cannot be locked (a read-only
// medium) gives 0, and the save goes on unlocked.
std::intptr_t LockSaves(const std::string& fileName);
void UnlockSaves(std::intptr_t handle);

// '\\' is a folder separator too (Windows).
bool BackslashSeparates();

}  // namespace heliopos::platform
