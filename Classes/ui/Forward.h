#pragma once

// The toolkit's widgets, declared for headers that only name them.
namespace vu {
class Button;
class StrokeLabel;
class TableNode;
class TableView;
}  // namespace vu
