// The panel "config".
#pragma once

namespace root {

void preconfig();   ///< labels and wires it, and applies the settings
void showconfig();  ///< opens it
void start1();      ///< after a load: applies the loaded language and settings, behind the mask

}  // namespace root
