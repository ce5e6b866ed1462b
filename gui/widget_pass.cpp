/*
 * Runs a widget pass: begin_pass opens it on the Ui and declares the root, declare collects
 * records and flags changes against the last ended pass, and finish hands the records to the Ui. A
 * pass that is moved from loses its Ui pointer, so only the object still holding it finishes; the
 * destructor, move-assignment and end_pass all go through finish.
 */
#include "gui/widget_pass.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "gui/ui_state.h"

namespace gui {
namespace {

// Compares ids only, in order and by length; looks are compared by declare. [A, B] against [B, A]
// counts as changed.
bool same_ids(const std::vector<WidgetRecord>& a, const std::vector<WidgetRecord>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](const WidgetRecord& x, const WidgetRecord& y) { return x.id == y.id; });
}

void finish(WidgetPass& pass) noexcept {
  Ui& ui = *pass.ui;
  pass.ui = nullptr;
  bool set_changed = !same_ids(pass.records, ui.widgets);
  ui.widgets = std::move(pass.records);
  // A moved-from vector has a valid but unspecified state; clear makes sure it is empty.
  pass.records.clear();
  ui.events.clear();
  ui.pass_open = false;
  if (set_changed) {
    mark_changed(ui);
    find_under_pointer(ui.pointer, ui.widgets);
  }
}

}  // namespace

WidgetPass::WidgetPass(WidgetPass&& other) noexcept
    : ui(std::exchange(other.ui, nullptr)), records(std::move(other.records)) {}

WidgetPass& WidgetPass::operator=(WidgetPass&& other) noexcept {
  if (this != &other) {
    if (ui) finish(*this);
    ui = std::exchange(other.ui, nullptr);
    records = std::move(other.records);
  }
  return *this;
}

WidgetPass::~WidgetPass() {
  if (ui) finish(*this);
}

WidgetPass begin_pass(Ui& ui) {
  if (ui.pass_open) throw std::logic_error("gui: a widget pass is already open");
  ui.pass_open = true;
  WidgetPass pass(ui);
  Rect window{0, 0, ui.width, ui.height};
  WidgetRecord root{ui.root, std::nullopt, window, window, {window}, {}, {}};
  // The GUI's own background: transparent black.
  if (window.w > 0 && window.h > 0)
    root.primitives.push_back(FilledRect{window, Color{0, 0, 0, 0}});
  declare(pass, std::move(root));
  return pass;
}

void end_pass(WidgetPass&& pass) {
  // Moving into a local takes the Ui pointer from the caller's object; the explicit finish then
  // clears it, so the local's destructor has nothing left to do.
  WidgetPass ending = std::move(pass);
  if (ending.ui) finish(ending);
}

const WidgetRecord* record_of(const WidgetPass& pass, WidgetId id) {
  for (const WidgetRecord& record : pass.records) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

std::optional<Rect> rect_of(const WidgetPass& pass, WidgetId id) {
  const WidgetRecord* record = record_of(pass, id);
  if (!record) return std::nullopt;
  return record->rect;
}

void declare(WidgetPass& pass, WidgetRecord record) {
  // A pass that has ended ignores declarations.
  if (!pass.ui) return;
  Ui& ui = *pass.ui;
  const WidgetRecord* previous = drawn_widget(ui, record.id);
  if (!previous || !(*previous == record)) mark_changed(ui);
  auto same = std::find_if(pass.records.begin(), pass.records.end(),
                           [&](const WidgetRecord& r) { return r.id == record.id; });
  if (same != pass.records.end()) {
    *same = std::move(record);
  } else {
    pass.records.push_back(std::move(record));
  }
}

}  // namespace gui
