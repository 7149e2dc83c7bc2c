// core library: filled by the core units
