var velkoraScriptWhole = true;
