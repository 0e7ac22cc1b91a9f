// The formula answer box of the web player: formulas laid out, painted and
// edited by the formula library on an HTML canvas (the page's <canvas>
// through the abstract formula canvas), for the script's formula box and
// its editor.
#pragma once

namespace vx::web {

// Registers the formula classes with the module's bindings.
void BindFormula();

}  // namespace vx::web
