// rm7022-editor: the editor built for the HT5522 processor.

#include "mainwindow/EditorEntry.h"
#include "models/ModelParams.h"

int main(int argc, char** argv) { return RunEditor(models::Ht5522(), argc, argv); }
