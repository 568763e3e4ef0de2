#include "lookup/data/windows.h"

#include "lookup/detail_window.h"
#include "lookup/main_window.h"
#include "lookup/program.h"

namespace ombrelix {

// clang-format off
WindowDescription DescribeMainWindow() {
  return {
      .id = MainWindow, .title = "Ombrelix", .bounds = {50, 50, 411, 472},
      .Border = Border::kFixed, .ControlBox = true, .MaxButton = false, .MinButton = true,
      .StartPosition = StartPosition::kCentred, .Movable = true,
      .EnterMovesFocus = false, .EscCloses = true,
      .ShowInTaskbar = true, .DragAnywhere = false, .visible = true,
      .on_created = OnMainWindowCreated,
      .on_left_button_down = OnMainWindowMouseDown,
      .on_destroyed = OnMainWindowDestroyed,
      .menus = {
          {.id = OperationsMenu, .caption = "操作", .items = {
              {.id = CopyCommandItem, .caption = "复制命令", .on_chosen = OnCopyCommand},
              {.id = ViewDetailsItem, .caption = "查看详情", .on_chosen = OnViewDetails},
          }},
      },
      .controls = {
          ListView{.id = ResultList, .name = "超级列表框1", .bounds = {8, 72, 392, 344},
                   .on_left_clicked = OnResultListClick,
                   .on_right_clicked = OnResultListRightClick},
          Label{.id = ResultLabel, .name = "标签1", .bounds = {7, 39, 385, 24},
                .text = "分词结果：", .on_left_button_down = OnResultLabelMouseDown},
          Button{.id = SearchButton, .name = "按钮1", .bounds = {271, 4, 120, 32},
                 .caption = "回车||点击=>检索",
                 .on_clicked = SearchCatalogue, .on_left_button_down = OnSearchButtonMouseDown},
          EditBox{.id = QueryBox, .name = "编辑框1", .bounds = {9, 8, 255, 24}, .content = "cat",
                  .on_key_down = OnQueryKeyDown, .on_left_button_down = OnQueryMouseDown},
      },
  };
}

WindowDescription DescribeDetailWindow() {
  return {
      .id = DetailWindow, .title = "", .bounds = {50, 50, 869, 560},
      .Border = Border::kNone, .ControlBox = true, .MaxButton = false, .MinButton = true,
      .StartPosition = StartPosition::kCentred, .Movable = true,
      .EnterMovesFocus = false, .EscCloses = true,
      .ShowInTaskbar = false, .DragAnywhere = true, .visible = true,
      .controls = {
          TransLabel{.id = CloseHint, .name = "透明标签1", .bounds = {8, 8, 88, 16},
                     .text = "点击关闭本窗口", .on_left_button_down = OnCloseHintMouseDown},
          HtmlViewer{.id = PageViewer, .name = "超文本浏览框1", .bounds = {1, 30, 864, 528},
                     .FontSize = 2},
      },
  };
}
// clang-format on

}  // namespace ombrelix
