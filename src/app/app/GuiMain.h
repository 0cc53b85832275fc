#pragma once

// Runs the editor's window until it closes; returns the exit code.
int runGui(int argc, char *argv[]);
