#pragma once

class QWidget;

// For the memory side of the start-up benchmark: once widget has been painted,
// prints the process's resident memory in kB on standard output and ends the
// event loop.
namespace MemoryReport {

void printOnceThisPaints(QWidget *widget);

} // namespace MemoryReport
