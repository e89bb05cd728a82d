#ifndef ZOV_PLATFORM_DATABASE_ROUTER_H_
#define ZOV_PLATFORM_DATABASE_ROUTER_H_

#include <memory>
#include <optional>
#include <string>

#include "platform/database.h"
#include "platform/database_sqlite.h"

namespace platform {

// The installation's driver: an SQLOLEDB string whose Data Source is one of
// environment.odbc_data_sources (names compared with letter case ignored)
// opens that real SQL Server through the ODBC back end (database_odbc.h),
// on the text OdbcConnectionText gives; every other string goes to the
// SQLite engines (NewSqliteDatabaseDriver). Borrows the environment, which
// must outlive the driver and its sessions.
std::unique_ptr<DatabaseDriver> NewInstallationDatabaseDriver(
    const DatabaseEnvironment& environment);

// The ODBC connection text for an SQLOLEDB string whose Data Source is
// mapped, nullopt for any other string: the mapped text, with the string's
// Initial Catalog added as DATABASE and its User ID and Password as UID and
// PWD, each only when present and the mapped text does not set it already
// (the installation's text wins). Values are braced as ODBC asks when they
// hold ";", "{", "}" or blanks at their ends.
std::optional<std::string> OdbcConnectionText(const DatabaseEnvironment& environment,
                                              const std::string& connection_string);

}  // namespace platform

#endif  // ZOV_PLATFORM_DATABASE_ROUTER_H_
