// rm7033-editor: the editor built for the HT5533 processor.

#include "mainwindow/EditorEntry.h"
#include "models/ModelParams.h"

int main(int argc, char** argv) { return RunEditor(models::Ht5533(), argc, argv); }
