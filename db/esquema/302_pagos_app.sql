-- The payments of mobile-app orders, one row per payment received for a
-- merchant order; tratado stays 0 until the sales road has taken it up.
CREATE TABLE zazare (
  id int IDENTITY(1,1) NOT NULL PRIMARY KEY,
  MerchantOrderId nvarchar(50),
  paidamount float,
  tratado int
);
-- Each collection of an app order sums its untreated payments.
CREATE INDEX merchantorderid ON zazare (MerchantOrderId, tratado);
