-- Firearms-licence fitness examinations: one row per examination, added and deleted (by its key),
-- never changed. The findings of the preliminary panel stay empty for a periodic examination.
CREATE TABLE lofegyver (
  idLofegyver INT NOT NULL AUTO_INCREMENT,
  Betegid INT NOT NULL,
  OPecset VARCHAR(20) NULL,             -- stamp number of the examining doctor
  Datum DATE NULL,                      -- examination date
  VizsgTip INT NULL,                    -- 0 preliminary, 1 periodic or extraordinary
  csoport INT NULL,                     -- always 2 here
  Fok INT NULL,                         -- degree of the examination, 1 or 2
  Okirat VARCHAR(100) NULL,             -- number and type of the identity document
  foglalkozasa VARCHAR(100) NULL,
  korelozmeny VARCHAR(255) NULL,
  Bor VARCHAR(255) NULL,
  Csont VARCHAR(255) NULL,
  Mirigy VARCHAR(255) NULL,
  Tudo VARCHAR(255) NULL,
  Sziv VARCHAR(255) NULL,
  EKG VARCHAR(255) NULL,
  Vernyomas VARCHAR(255) NULL,
  Pulzus VARCHAR(255) NULL,
  Errendszer VARCHAR(255) NULL,
  Has VARCHAR(255) NULL,
  Maj VARCHAR(255) NULL,
  Serv VARCHAR(255) NULL,
  Idegr VARCHAR(255) NULL,
  Hallas VARCHAR(255) NULL,
  Latas VARCHAR(255) NULL,
  EgyebEredmeny VARCHAR(255) NULL,
  LabEredmeny VARCHAR(255) NULL,
  PsziEredmeny VARCHAR(255) NULL,
  Alkalmas TINYINT(1) NULL,             -- 1 fit, 0 unfit
  AlkErvenyes DATE NULL,                -- fit until
  EgyebMegj VARCHAR(255) NULL,
  MasodfokuSzerv TEXT NULL,             -- findings of the second-degree examining body
  StatuszValt TEXT NULL,                -- changes in status since the last examination
  PRIMARY KEY (idLofegyver),
  KEY lofegyver_beteg (Betegid, Datum)
);

-- Severe-disability certificates for the personal tax allowance: one row per certificate issued,
-- added and deleted (by its key), never changed. A final condition has DatumVegl, a temporary one
-- the two DatumIdeigl dates.
CREATE TABLE sulyosfogy (
  idSF INT NOT NULL AUTO_INCREMENT,
  BetegId INT NOT NULL,
  Adoazon VARCHAR(10) NULL,             -- tax identification number
  Anamnezis VARCHAR(250) NULL,
  Statusz VARCHAR(250) NULL,
  Korisme VARCHAR(250) NULL,
  fVeglIdeigl TINYINT(1) NOT NULL DEFAULT 0,  -- 0 final, 1 temporary
  DatumVegl DATE NULL,
  DatumIdeiglTol DATE NULL,
  DatumIdeiglIg DATE NULL,
  RogzDatum DATE NULL,                  -- the day the certificate was recorded
  PRIMARY KEY (idSF),
  KEY sulyosfogy_beteg (BetegId, RogzDatum)
);
