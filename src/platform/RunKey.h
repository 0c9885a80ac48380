#pragma once

#include <string>

// The value in the per-user Run key that starts the program at logon. Plain wide strings and
// the wide-character registry calls, so any path round-trips whatever the code page.
namespace RunKey {

enum class Step { None, Opening, Setting };

// Which call failed, with its Win32 status.
struct Outcome {
    Step failed = Step::None;
    long status = 0;
};

// The command Windows runs: the executable's path in double quotes (unquoted, a path with
// blanks could start another program), then the switch.
std::wstring command(const std::wstring& folder, const std::wstring& name);

// Creates the key when missing and stores `data` as REG_SZ under the value `name`.
Outcome write(const std::wstring& name, const std::wstring& data);
// Removing a value that is not there is no failure.
Outcome remove(const std::wstring& name);
// Any failure reads as absent.
bool exists(const std::wstring& name);

} // namespace RunKey
