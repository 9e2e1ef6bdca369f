-- Run after quit_from_menu.lua on the same data folder.
check(prefs.get_int("QuitProbe") == 4242, "a value written before quitting is in the store")
check(prefs.get_int("PRIVACYPOLICEY") == 1, "the privacy acceptance is kept")
