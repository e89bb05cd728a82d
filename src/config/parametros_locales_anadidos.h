#ifndef ZOV_CONFIG_PARAMETROS_LOCALES_ANADIDOS_H_
#define ZOV_CONFIG_PARAMETROS_LOCALES_ANADIDOS_H_

class Programa;

// The services of the start form that the reading of the local parameters
// runs besides the store's own: the adders of three codes introduced later
// and the reader of the SQL Server port.

// Inserts CARPETA_EMAIL: the program folder followed by "\envio",
// "CARPETA COMUNICA EMAIL". An error ends it silently.
void AñadeParametroCarpetaEmail(Programa& p);

// Inserts RUTA_BACKOFFICE: the back-office program's path followed by one
// double-quote character, "Direccion ejecutable CG". An error ends it
// silently.
void CreaParametroRutaBackoffice(Programa& p);

// Widens ParametrosLocales.Valor to 200 characters, then inserts
// PINCODE_DIRECCION with an empty value, "url para el pincode". The first
// error ends it silently, so a failed widening also skips the insert.
void CreaParametroPincodeDireccion(Programa& p);

// Fills PuertoSql: the first line of SQL_PUERTO.DAT in the program folder,
// upper-cased, "1433" when the file or its line is missing. Errors reach
// the caller.
void LeePuertoSql(Programa& p);

#endif  // ZOV_CONFIG_PARAMETROS_LOCALES_ANADIDOS_H_
