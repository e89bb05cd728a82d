#ifndef ZOV_PLATFORM_WEB_SNAPSHOT_H_
#define ZOV_PLATFORM_WEB_SNAPSHOT_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/web_state.h"

namespace platform {

class Form;
class Screen;

// The forms the screen has loaded as the web door shows them, kept from
// one reading to the next so that each reading tells what changed: the
// whole state is a JSON list of the forms in load order, each with its
// controls in declaration order, as the web door's contract gives them
// (the properties every control has, then those its kind tells,
// Control::DescribeKind; colours as unsigned numbers, system colours
// 0x800000nn). Reading compares each control's text with the one kept and
// a grid's rows by their revisions, so what it costs follows what changed
// and the screen's number of controls, not the cells of its grids. Read it
// on the loop thread, between handlers.
//
// One change set, one line of JSON, holds only what is there:
//   {"forms": [names in load order, when forms came, went or moved],
//    "added": [whole forms], "removed": [names],
//    "changed": [{"name": form, "set": {member: value},
//                 "added": [whole controls], "removed": [{"name", "index"}],
//                 "order": [[name, index], ...] (when controls came, went or moved),
//                 "changed": [{"name", "index", "set": {member: value},
//                              "tail": {member: [kept, [items after them]]},
//                              "cells": {"rows", "cols", "set": [[row, col, cell]]}}]}]}
// or {"whole": [forms]} when forms share a name (compared without regard to
// case, as the page keys them).
class ScreenSnapshot {
 public:
  explicit ScreenSnapshot(PictureLink picture_link);

  // Reads the forms again: the change set from what was held to what is
  // there now, "" when nothing changed. The first reading adds every form.
  std::string Update(const Screen& screen);
  // The whole state as last read.
  std::string Forms() const;
  // About the length of Forms(), without writing it.
  size_t FormsSize() const;

 private:
  struct ControlState {
    std::string name;
    int16_t index = -1;
    bool fresh = true;
    JsonMembers members;
    std::unique_ptr<GridState> grid;
  };
  struct FormState {
    std::string name;
    bool fresh = true;
    JsonMembers members;
    std::vector<ControlState> controls;
  };

  // Reads one form into its state; its change object goes to out unless
  // the state is fresh.
  void UpdateForm(const Screen& screen, const Form& form, FormState& state, std::string& out);
  // Matches the form's controls with those held, in their order now;
  // those gone are written to removed. Whether the order changed.
  static bool MatchControls(const Form& form, FormState& state, std::string& removed);
  static void AppendControl(std::string& out, const ControlState& c);
  static void AppendForm(std::string& out, const FormState& f);

  PictureLink picture_link_;
  std::vector<FormState> forms_;
  // Two forms share a name: changes go as the whole state.
  bool shared_names_ = false;
  // Reused for every description.
  JsonMembers scratch_;
};

// The whole state of the screen now, read afresh. Only tests call it: the
// fresh reading that the change sets are checked against.
std::string DescribeForms(const Screen& screen, const PictureLink& picture_link);

}  // namespace platform

#endif  // ZOV_PLATFORM_WEB_SNAPSHOT_H_
