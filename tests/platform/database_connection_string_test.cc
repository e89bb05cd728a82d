/*
 * Checks how a connection string is split into named items: names match without regard to case,
 * and spaces around a name or an unquoted value are dropped.
 */
#include "platform/database_connection_string.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(ConnectionStringTest, ItemsAreReadAsTheProvidersReadThem) {
  ConnectionStringItems items(
      "Provider=SQLOLEDB.1;Password=ka;vup';Persist Security Info=True;User ID=sa;Initial "
      "Catalog= 'Zov;Bar' ;  data source = CAJA1\\SQLEXPRESS ;;Jet OLEDB:DataBase "
      "Password=\"a\"\"b\"");
  EXPECT_EQ(items.Value("provider"), "SQLOLEDB.1");
  EXPECT_EQ(items.Value("Password"), "ka");  // an unquoted value ends at the ";"
  // Inside quotes the semicolon belongs to the value.
  EXPECT_EQ(items.Value("INITIAL CATALOG"), "Zov;Bar");
  EXPECT_EQ(items.Value("Data Source"), "CAJA1\\SQLEXPRESS");
  // A doubled quote inside a quoted value stands for one.
  EXPECT_EQ(items.Value("jet oledb:database password"), "a\"b");
  EXPECT_FALSE(items.Get("Driver").has_value());
}

}  // namespace
}  // namespace platform
