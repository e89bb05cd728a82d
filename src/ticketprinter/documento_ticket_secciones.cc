// The output primitives of the customer document, apart from its entry
// points so that each half of the document can be linked and tested alone.
#include "ticketprinter/documento_ticket_secciones.h"

#include <cstdint>
#include <string>

#include "salesrules/documento_impresion.h"
#include "startup/inicio_estado.h"
#include "ticketprinter/bytes_control.h"
#include "ticketprinter/lineas_fijas.h"
#include "ticketprinter/pagina_impresora.h"
#include "ticketprinter/salidas_impresora.h"

void ImpresionDocumento::Compuesta(std::string_view textos, std::string_view alineaciones,
                                   std::string_view estilos, TextoTicket::Clase clase) {
  // Laid out in the letters the paper will print.
  Plana(ComponerLineaTicket(ajustes.arranque,
                            LetrasImpresora(textos, EuroEnLetras(ajustes.Bytes())), alineaciones,
                            datos.doc.AnchoUtilTicket, estilos, clase));
}

void ImpresionDocumento::Plana(const TextoTicket& texto) {
  EscribirLineaHibrido(trabajo->Estado(), texto);
}

void ImpresionDocumento::Regla() {
  const int16_t ancho = datos.doc.AnchoUtilTicket;
  Plana(std::string(ancho > 0 ? ancho : 0, '-'));
}

void ImpresionDocumento::Blanco() { Plana(TextoTicket()); }

void ImpresionDocumento::Elemento(int32_t tipo, int32_t tamano, int32_t alineacion,
                                  const TextoTicket& texto) {
  servicios.LineaOpos(fichero_opos, tipo, tamano, alineacion, texto);
}

void ImpresionDocumento::BlancoOpos() { Elemento(1, 1, 1, ""); }
void ImpresionDocumento::ReglaOpos() { Elemento(9, 1, 1, "-"); }
void ImpresionDocumento::ReglaGruesaOpos() { Elemento(9, 4, 1, "-"); }
