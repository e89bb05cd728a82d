#include "station/ciclo_panel.h"

#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"

platform::ListBox& ListaPanel(Programa& p) { return p.Parte<VentanaPrincipal>().Frm().List1; }

void AnotaEnPanel(Programa& p, const std::string& texto) { ListaPanel(p).AddItem(texto); }

int32_t InicioLineasPanel(Programa& p) { return InicioLineasPanel(ListaPanel(p)); }

int32_t InicioLineasPanel(platform::ListBox& lista) {
  const int32_t mitad = lista.MaxItems() / 2;
  if (mitad > 0 && lista.ListCount() > mitad) {
    const int32_t sobran = lista.ListCount() - mitad;
    for (int32_t i = 0; i < sobran; ++i) lista.RemoveItem(0);
  }
  return lista.ListCount();
}

void RegistraLineasPanel(Programa& p, int32_t desde) {
  const platform::ListBox& lista = ListaPanel(p);
  if (desde > lista.ListCount()) desde = 0;
  for (int32_t i = desde; i < lista.ListCount(); ++i) EscribeLog(p, lista.List(i));
}
