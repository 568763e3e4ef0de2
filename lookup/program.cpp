#include "lookup/program.h"

#include "lookup/data/windows.h"
#include "lookup/main_window.h"
#include "platform/runtime.h"
#include "platform/ui/ui.h"
#include "web/http_request.h"

namespace ombrelix {
namespace {

// Neither module has anything to prepare.
void InitModule1Body() {}
void InitModule2Body() {}

int InitModule1() {
  InitModule1Body();
  return 0;
}

int InitModule2() {
  InitModule2Body();
  return 0;
}

}  // namespace

int ProgramMain() {
  InitRuntime({DescribeMainWindow(), DescribeDetailWindow()});
  CreateSharedHttpRequest();
  RegisterExitRoutine(DestroySharedHttpRequest);
  InitModule1();
  InitModule2();
  LoadStartWindow(MainWindow);
  RunMessageLoop();
  return 0;
}

void OnMainWindowCreated() {
  const int width = ReadProperty<int>(MainWindow, ResultList, PropertyIndex::width);
  ListViewInsertColumn(ResultList, 0, GbkText(), width, Alignment::kCentred);
  LoadWindow(DetailWindow);
  WriteProperty(DetailWindow, kWindowItself, PropertyIndex::visible, false);
  SearchCatalogue();
}

void OnMainWindowDestroyed() { EndProgram(0); }

}  // namespace ombrelix

int main() { ombrelix::EndProgram(ombrelix::ProgramMain()); }
