#pragma once

// The faces the window names are Windows faces. "Arial" resolves through
// fontconfig to the metric-compatible Liberation Sans; "MS Sans Serif" has no
// such twin and would fall back to a much wider face, so it is mapped to the
// same Arial-like face (also sparing a second font family at start).
void InstallFontSubstitutes();
