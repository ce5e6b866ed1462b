/*
 * Sets up the current context step by step: loads and checks the entry points, reads the context,
 * runs the shell's check and the feature check, then installs debug output. The first error met is
 * returned instead of the context.
 */
#include "gl/context_setup.h"

#include "gl/debug_output.h"

namespace gl {

std::variant<ReadyContext, std::string> set_up_current_context(
    const std::function<void*(const char* name)>& lookup, const ShellCheck& shell_check) {
  ReadyContext ready;
  ready.gl = load_functions(lookup);
  if (std::optional<std::string> error = check_basic_entry_points(ready.gl)) return *error;
  const ContextInfo info = query_context(ready.gl);
  ready.reports_resets = reports_resets(ready.gl, info);
  if (shell_check) {
    if (std::optional<std::string> error = shell_check(ready.gl)) return *error;
  }
  if (std::optional<std::string> error = check_features(info)) return *error;
  // Its result is ignored, so a context without debug output is still ready.
  install_debug_output(ready.gl, info);
  return ready;
}

}  // namespace gl
