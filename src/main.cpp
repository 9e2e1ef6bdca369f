#include "platform/app/App.h"

int main(int argc, char** argv) { return fw::app::Main(argc, argv); }
