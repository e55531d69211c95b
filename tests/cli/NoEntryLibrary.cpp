// A command library without the entry points, for FrontTest.sh: the front must refuse it.
extern "C" int cli_no_entry_here() { return 0; }
