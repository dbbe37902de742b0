// rm7011-editor: the editor built for the HT5511 processor.

#include "mainwindow/EditorEntry.h"
#include "models/ModelParams.h"

int main(int argc, char** argv) { return RunEditor(models::Ht5511(), argc, argv); }
