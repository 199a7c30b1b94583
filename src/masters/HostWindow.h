#pragma once

class Screen;

// The ledger list's place over the program's window (the outermost window
// of its opener chain, see ScreenPlacement::rootWindow): at its top-left
// corner, as high as it and numerator/denominator of its width (whole
// pixels), now and whenever that window is resized.
namespace HostWindow {

void keepAtLeftEdge(Screen *screen, int numerator, int denominator);

} // namespace HostWindow
