/*
 * Applies change sets to a JSON model of the forms, so that tests can compare the result with the
 * whole state. AplicaCambios takes one step over the list of forms, hands each changed form to
 * AplicaCambiosForma, and that hands each changed control to AplicaCambiosControl. The model is
 * edited in place, and a step is relative to the state left by the one before, so steps must be
 * applied in order and none skipped. A change that names an unknown form or control throws from
 * at().
 */
#ifndef ZOV_TESTS_PLATFORM_WEB_CAMBIOS_H_
#define ZOV_TESTS_PLATFORM_WEB_CAMBIOS_H_

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

namespace platform {

// The web door's change sets applied to a model of the whole state, as a
// client (the page) applies them: the reference of the protocol for the
// tests, which compare the model with the whole state read afresh.

inline std::string ClaveControlCambios(const nlohmann::json& c) {
  // The index is written as JSON, so index 2 of "txt" gives "txt/2" and a null index gives
  // "txt/null".
  return c["name"].get<std::string>() + "/" + c["index"].dump();
}

inline void AplicaCambiosControl(nlohmann::json& c, const nlohmann::json& cambio) {
  // Kept in a local because value() returns a copy, which must outlive the items() loop over it.
  const nlohmann::json puestos = cambio.value("set", nlohmann::json::object());
  for (const auto& [k, v] : puestos.items()) c[k] = v;
  const nlohmann::json colas = cambio.value("tail", nlohmann::json::object());
  for (const auto& [k, v] : colas.items()) {
    nlohmann::json lista = nlohmann::json::array();
    // A tail is the number of items to keep and the items that follow: [2, ["x"]] turns
    // ["a","b","c"] into ["a","b","x"].
    const size_t quedan = v[0].get<size_t>();
    for (size_t i = 0; i < quedan; ++i) lista.push_back(c[k].at(i));
    for (const nlohmann::json& item : v[1]) lista.push_back(item);
    c[k] = lista;
  }
  if (!cambio.contains("cells")) return;
  const nlohmann::json& celdas = cambio["cells"];
  const size_t filas = celdas["rows"].get<size_t>();
  const size_t columnas = celdas["cols"].get<size_t>();
  // A control without cells gets a null here, which counts as empty and becomes an array at the
  // first push_back.
  nlohmann::json& tabla = c["cells"];
  // Another column count discards the old cells altogether, so the change must then bring every
  // cell that is not null.
  if (!tabla.empty() && tabla[0].size() != columnas) tabla = nlohmann::json::array();
  while (tabla.size() > filas) tabla.erase(tabla.size() - 1);
  while (tabla.size() < filas) {
    tabla.push_back(nlohmann::json::array());
    for (size_t j = 0; j < columnas; ++j) tabla.back().push_back(nullptr);
  }
  // Each entry is row, column and value, counted from 0. It comes after the resizing, so that the
  // new rows exist.
  for (const nlohmann::json& celda : celdas["set"]) {
    tabla[celda[0].get<size_t>()][celda[1].get<size_t>()] = celda[2];
  }
}

inline void AplicaCambiosForma(nlohmann::json& f, const nlohmann::json& cambio) {
  const nlohmann::json puestos = cambio.value("set", nlohmann::json::object());
  for (const auto& [k, v] : puestos.items()) f[k] = v;
  std::map<std::string, nlohmann::json> controles;
  for (const nlohmann::json& c : f["controls"]) controles[ClaveControlCambios(c)] = c;
  // Removals go before additions, so a key found in both ends up with the new control.
  const nlohmann::json idos = cambio.value("removed", nlohmann::json::array());
  for (const nlohmann::json& c : idos) controles.erase(ClaveControlCambios(c));
  const nlohmann::json nuevos = cambio.value("added", nlohmann::json::array());
  for (const nlohmann::json& c : nuevos) controles[ClaveControlCambios(c)] = c;
  const nlohmann::json cambiados = cambio.value("changed", nlohmann::json::array());
  for (const nlohmann::json& c : cambiados) {
    AplicaCambiosControl(controles.at(ClaveControlCambios(c)), c);
  }
  nlohmann::json lista = nlohmann::json::array();
  // Without an order the old list gives it: a control just added would be left out and a removed
  // one would make at() throw. A change that adds or removes keys therefore needs "order".
  if (cambio.contains("order")) {
    for (const nlohmann::json& k : cambio["order"]) {
      lista.push_back(controles.at(k[0].get<std::string>() + "/" + k[1].dump()));
    }
  } else {
    for (const nlohmann::json& c : f["controls"])
      lista.push_back(controles.at(ClaveControlCambios(c)));
  }
  f["controls"] = lista;
}

// One change set (a step of "changes") applied to the list of forms.
inline void AplicaCambios(nlohmann::json& formas, const nlohmann::json& paso) {
  // A whole state replaces the model, and the rest of the step is not looked at.
  if (paso.contains("whole")) {
    formas = paso["whole"];
    return;
  }
  std::map<std::string, nlohmann::json> porNombre;
  for (const nlohmann::json& f : formas) porNombre[f["name"].get<std::string>()] = f;
  const nlohmann::json idas = paso.value("removed", nlohmann::json::array());
  for (const nlohmann::json& n : idas) porNombre.erase(n.get<std::string>());
  const nlohmann::json nuevas = paso.value("added", nlohmann::json::array());
  for (const nlohmann::json& f : nuevas) porNombre[f["name"].get<std::string>()] = f;
  const nlohmann::json cambiadas = paso.value("changed", nlohmann::json::array());
  for (const nlohmann::json& c : cambiadas) {
    AplicaCambiosForma(porNombre.at(c["name"].get<std::string>()), c);
  }
  nlohmann::json lista = nlohmann::json::array();
  // As with controls, a step that adds or removes form names needs this list; otherwise the
  // previous order is reused.
  if (paso.contains("forms")) {
    for (const nlohmann::json& n : paso["forms"])
      lista.push_back(porNombre.at(n.get<std::string>()));
  } else {
    for (const nlohmann::json& f : formas)
      lista.push_back(porNombre.at(f["name"].get<std::string>()));
  }
  formas = std::move(lista);
}

}  // namespace platform

#endif  // ZOV_TESTS_PLATFORM_WEB_CAMBIOS_H_
