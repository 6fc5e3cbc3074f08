/*
 * Hands the command line to Application::main and returns its exit code.
 */
#include "platform/app/Application.h"

int main(int argc, char** argv) { return flail::Application::main(argc, argv); }
