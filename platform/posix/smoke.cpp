// Returns the constant 2 and neither reads nor changes any state.
int SmokeValue() { return 2; }
