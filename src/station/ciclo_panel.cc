#include "station/ciclo_panel.h"

#include "core/programa.h"
#include "core/registro.h"
#include "core/ventana_principal.h"

void AnotaEnPanel(Programa& p, const std::string& texto) {
  p.Parte<VentanaPrincipal>().Frm().List1.AddItem(texto);
}

int32_t InicioLineasPanel(Programa& p) {
  platform::ListBox& lista = p.Parte<VentanaPrincipal>().Frm().List1;
  const int32_t mitad = lista.MaxItems() / 2;
  if (mitad > 0 && lista.ListCount() > mitad) {
    const int32_t sobran = lista.ListCount() - mitad;
    for (int32_t i = 0; i < sobran; ++i) lista.RemoveItem(0);
  }
  return lista.ListCount();
}

void RegistraLineasPanel(Programa& p, int32_t desde) {
  const platform::ListBox& lista = p.Parte<VentanaPrincipal>().Frm().List1;
  if (desde > lista.ListCount()) desde = 0;
  for (int32_t i = desde; i < lista.ListCount(); ++i) EscribeLog(p, lista.List(i));
}
