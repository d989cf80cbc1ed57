#pragma once
#include <string>

// The places of this user's desktop that the standard folders and the
// settings stand on. Each answers an absolute path with a trailing "/", or
// the empty text when the desktop does not supply the place.

// A base folder of the XDG rules: the environment variable when it holds
// an absolute path, else `fallback` under $HOME (".config",
// ".local/share"). With `create`, a missing folder is made, and the folders
// that this call makes are this user's alone (0700), as the rules ask.
// Empty when neither the variable nor $HOME says where, or when `create`
// could not make it.
std::u16string platform_xdg_base_folder(const char* variable, const char* fallback, bool create);

// This user's home folder, $HOME, where the user keeps files of his own;
// empty when the variable names no existing folder by an absolute path.
std::u16string platform_home_folder();

// Where this user's data folders go: $XDG_DATA_HOME, else ~/.local/share.
std::u16string platform_user_data_home(bool create);

// The folder temporary folders are made in: $TMPDIR when it holds an
// absolute path, else /tmp. Whether it exists or may be written is not
// tested here.
std::u16string platform_temporary_root();

// The folder the system's fonts are installed in; empty when there is none.
std::u16string platform_fonts_folder();
