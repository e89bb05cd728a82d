/*
 * Copies the edited line into the voucher window's shared record, then shows that window modally.
 */
#include "editor/bonos.h"

#include "core/dialogos.h"
#include "core/programa.h"
#include "keyboard/clic_linea.h"
#include "platform/regional.h"

void AbreBuscaCodigoBono(Programa& p) {
  const DatosModificarLinea& linea = p.Parte<DatosModificarLinea>();
  // Converted before the record is touched, so a failed conversion leaves its previous contents
  // whole.
  const double cantidad = platform::CDbl(linea.Cantidad);
  DatosBuscaCodigoBono& d = p.Parte<DatosBuscaCodigoBono>();
  d.Codigo = linea.Codigo;
  d.CodigoInterno = linea.CodigoInterno;
  d.Producto = linea.Producto;
  d.Cantidad = cantidad;
  d.Punitario = linea.Punitario;
  d.Mesa = linea.Mesa;
  d.SoloConsulta = false;
  p.Parte<AnfitrionDialogos>().MuestraModal(kBuscaCodigoBono);
}
