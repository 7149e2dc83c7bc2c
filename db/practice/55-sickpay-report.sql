-- The weekly sick-pay report's lines as its file holds them, for its printout; emptied at the
-- start of every report. The key keeps the lines in the order the file has them.
CREATE TABLE tapprint (
  id INT NOT NULL AUTO_INCREMENT,
  TIPUS VARCHAR(1) NULL,                -- record type: T deletion, F admission, K correction, M closing
  NAPLOSZAM VARCHAR(4) NULL,            -- log number, four digits
  TPTAJ VARCHAR(20) NULL,
  GYEREKTAJ VARCHAR(9) NULL,
  BETEGNEME VARCHAR(1) NULL,
  BETEGKORA VARCHAR(2) NULL,
  BNO VARCHAR(5) NULL,
  FELVMODJA VARCHAR(2) NULL,
  TPJELLEGE VARCHAR(2) NULL,
  KKKEZDETE VARCHAR(8) NULL,            -- first day of incapacity, yyyymmdd
  KKVEGE VARCHAR(8) NULL,               -- last day of incapacity, yyyymmdd; NULL while not closed
  KIIRMODJA VARCHAR(1) NULL,
  PRIMARY KEY (id)
);
