#pragma once

// Plugs the calculator (F10) and the quick-note editor (F11) into every
// screen's keys. The shell calls it once at start-up; calling it again is
// harmless.
void registerScreenTools();
