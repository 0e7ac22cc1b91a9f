// A shared library without the entry points of a control library, for the
// registration tool's refusal.
extern "C" int NotAControl() { return 0; }
