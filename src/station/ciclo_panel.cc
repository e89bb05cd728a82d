#include "station/ciclo_panel.h"

#include <string>
#include <vector>

#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"

platform::ListBox& ListaPanel(Programa& p) { return p.Parte<VentanaPrincipal>().Frm().List1; }

void AnotaEnPanel(Programa& p, const std::string& texto) { ListaPanel(p).AddItem(texto); }

int32_t InicioLineasPanel(Programa& p) { return InicioLineasPanel(ListaPanel(p)); }

int32_t InicioLineasPanel(platform::ListBox& lista) {
  const int32_t tope = lista.MaxItems();
  const int32_t mitad = tope / 2;
  if (mitad > 0 && lista.ListCount() > mitad) {
    // The oldest entries go in one step, as so many RemoveItem(0) would
    // leave the list and its selection, without moving the rest once per
    // entry removed.
    lista.SetMaxItems(mitad);
    lista.SetMaxItems(tope);
  }
  return lista.ListCount();
}

void RegistraLineasPanel(Programa& p, int32_t desde) {
  const platform::ListBox& lista = ListaPanel(p);
  if (desde > lista.ListCount()) desde = 0;
  std::vector<std::string> lineas;
  lineas.reserve(static_cast<size_t>(lista.ListCount() - desde));
  for (int32_t i = desde; i < lista.ListCount(); ++i) lineas.push_back(lista.List(i));
  EscribeLogLineas(p, lineas);
}
