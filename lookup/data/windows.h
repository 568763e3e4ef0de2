// The program's two windows and the components in them.
#pragma once

#include "platform/ui/description.h"

namespace ombrelix {

inline constexpr WindowId MainWindow{1};
inline constexpr ComponentId ResultList{1};
inline constexpr ComponentId ResultLabel{2};
inline constexpr ComponentId SearchButton{3};
inline constexpr ComponentId QueryBox{4};
inline constexpr ComponentId OperationsMenu{5};
inline constexpr ComponentId CopyCommandItem{6};
inline constexpr ComponentId ViewDetailsItem{7};

inline constexpr WindowId DetailWindow{2};
inline constexpr ComponentId CloseHint{8};
inline constexpr ComponentId PageViewer{9};

WindowDescription DescribeMainWindow();
WindowDescription DescribeDetailWindow();

}  // namespace ombrelix
