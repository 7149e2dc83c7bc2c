-- The nursery status sheet: one sheet per child, written again each time it is printed. The
-- unique key keeps two workstations from storing two sheets for one child. Choices hold the
-- index of the chosen answer; the teeth chart holds "I" where a tooth is present.
CREATE TABLE Bolcsode (
  id INT NOT NULL AUTO_INCREMENT,
  Betegid INT NOT NULL,
  Datum DATE NULL,
  SzulSuly VARCHAR(4) NULL,             -- birth weight, g
  JelSuly VARCHAR(6) NULL,              -- present weight, kg (a status weight such as "12,35")
  Hossz VARCHAR(5) NULL,                -- length, cm
  Mellkor VARCHAR(3) NULL,              -- chest circumference, cm
  Percentil1 VARCHAR(10) NULL,
  Percentil2 VARCHAR(10) NULL,
  Vedooltas INT NULL,                   -- 0 received, 1 missed
  VedooltasText VARCHAR(100) NULL,      -- the vaccinations missed
  Anaemia INT NULL,                     -- 0 yes, 1 no
  Dvitamin INT NULL,                    -- 0 regularly, 1 irregularly
  feellat VARCHAR(60) NULL,
  fogak VARCHAR(10) NULL,
  bor VARCHAR(60) NULL,
  nyalkah VARCHAR(60) NULL,
  torok VARCHAR(60) NULL,
  sziv VARCHAR(60) NULL,
  tudo VARCHAR(60) NULL,
  has VARCHAR(60) NULL,
  maj VARCHAR(60) NULL,
  lep VARCHAR(60) NULL,
  nyirok VARCHAR(60) NULL,
  csont VARCHAR(60) NULL,
  izom VARCHAR(60) NULL,
  hugy VARCHAR(60) NULL,
  ideg VARCHAR(60) NULL,
  erzek VARCHAR(60) NULL,
  Vernyomas VARCHAR(60) NULL,
  vizelet VARCHAR(60) NULL,
  mozgasfejl VARCHAR(60) NULL,
  kezesseg INT NULL,                    -- 0 right, 1 left, 2 both
  szobatiszta INT NULL,                 -- 0 yes, 1 no
  Beszedfejl INT NULL,                  -- 0 fluent, 1 not coherent, 2 speech defect
  BeszedfejlText VARCHAR(60) NULL,
  spats VARCHAR(3) NULL,                -- illnesses, times each
  otitis VARCHAR(3) NULL,
  enteritis VARCHAR(3) NULL,
  pneumonia VARCHAR(3) NULL,
  lazas VARCHAR(3) NULL,
  kiallfertozo VARCHAR(3) NULL,
  chronikus VARCHAR(3) NULL,
  leguti VARCHAR(3) NULL,               -- hospital stays, times each cause
  emesztosz VARCHAR(3) NULL,
  korhfertozo VARCHAR(3) NULL,
  egyeb VARCHAR(3) NULL,
  Epikrizis TEXT NULL,
  GyeGond INT NULL,                     -- 0 no, 1 yes
  GyeGondText VARCHAR(20) NULL,         -- until when
  F1 CHAR(1) NULL, F2 CHAR(1) NULL, F3 CHAR(1) NULL, F4 CHAR(1) NULL, F5 CHAR(1) NULL,
  F6 CHAR(1) NULL, F7 CHAR(1) NULL, F8 CHAR(1) NULL, F9 CHAR(1) NULL, F10 CHAR(1) NULL,
  A1 CHAR(1) NULL, A2 CHAR(1) NULL, A3 CHAR(1) NULL, A4 CHAR(1) NULL, A5 CHAR(1) NULL,
  A6 CHAR(1) NULL, A7 CHAR(1) NULL, A8 CHAR(1) NULL, A9 CHAR(1) NULL, A10 CHAR(1) NULL,
  PRIMARY KEY (id),
  UNIQUE KEY bolcsode_beteg (Betegid)
) ENGINE=InnoDB;
