#pragma once
// What both shells do with a context they have just made current: load its entry points,
// check them, read the context, run the shell's own checks, check the features the program
// needs and ask the driver for its debug output.
#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "gl/context.h"
#include "gl/functions.h"

namespace gl {

// What a shell keeps of its context.
struct ReadyContext {
  Functions gl;
  bool reports_resets = false;  // glGetGraphicsResetStatus may be called
};

// A shell's own check of the new context (its sample count, its swap interval): the error,
// or none.
using ShellCheck = std::function<std::optional<std::string>(const Functions& gl)>;

// Runs the steps on the context current on this thread; the first error met ends them.
// `shell_check`, when set, runs after the context is read and before the feature check.
std::variant<ReadyContext, std::string> set_up_current_context(
    const std::function<void*(const char* name)>& lookup, const ShellCheck& shell_check = {});

}  // namespace gl
