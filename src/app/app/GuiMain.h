#pragma once

// Starts the application object and the main window and runs until it closes.
int runGui(int argc, char **argv);
