// What the system says when a file or process step fails, as a Portuguese sentence for the user.
// Every message that ends in the system's reason takes it from here, in the window and in the
// command line alike.
#pragma once

#include <string>
#include <system_error>

namespace calvara {

// A sentence for an errno value ("O disco está cheio." for ENOSPC); values without a sentence
// of their own give their number.
std::string systemErrorText(int errorNumber);

// The same for an error code of the standard library's file and system calls.
std::string systemErrorText(const std::error_code& error);

}  // namespace calvara
