#ifndef ZOV_CORE_DIALOGOS_H_
#define ZOV_CORE_DIALOGOS_H_

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/forms.h"

class Programa;

// The dialogs the roads open by name. The folders that own a dialog
// register it; a form the program does not have (the table plans, the
// payment form and the others that belong to other programs of the suite)
// is absent, and showing it raises an error the caller logs and skips. A
// test supplies a scripted stand-in for any name, absent or not.
class AnfitrionDialogos {
 public:
  using Fabrica = std::function<std::unique_ptr<platform::Form>(Programa&)>;

  explicit AnfitrionDialogos(Programa& p) : p_(p) {}

  // The program's own dialog of that name (compared in upper case).
  void Registra(const std::string& nombre, Fabrica fabrica);
  // A stand-in that takes the place of the named dialog from now on.
  void Sustituye(const std::string& nombre, Fabrica fabrica);
  bool Existe(const std::string& nombre) const;

  // Makes the named dialog afresh, shows it modally and destroys it once it
  // closed; a dialog whose design left it at (0, 0) opens centred on the
  // screen. An absent dialog raises Error(kObjectRequired) with the text
  // "<nombre> no forma parte de este programa", before anything is shown.
  void MuestraModal(const std::string& nombre);

 private:
  Programa& p_;
  std::map<std::string, Fabrica> fabricas_;
};

#endif  // ZOV_CORE_DIALOGOS_H_
