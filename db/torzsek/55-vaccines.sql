-- Vaccine products, routes and sites of administration, and the indications of publicly funded
-- optional vaccinations (master data).
-- SAMPLE DATA ONLY: a few products with invented OENO codes so that the vaccination entry can be
-- tried; a practice loads the real lists with its own master-data dump.
CREATE TABLE olto_anyag (
  idOltoanyag INT NOT NULL,
  Termeknev VARCHAR(60) NULL,
  kotelezo TINYINT(1) NOT NULL DEFAULT 0,   -- given in a slot of the mandatory schedule
  eletkorkod INT NULL,                      -- the slot the product serves (oltaskorok)
  modja VARCHAR(10) NULL,                   -- default route (oltasmod.kod)
  OENO VARCHAR(10) NULL,                    -- procedure code of the monthly insurer report
  PRIMARY KEY (idOltoanyag),
  KEY olto_anyag_nev (Termeknev),
  KEY olto_anyag_kor (eletkorkod)
);

INSERT INTO olto_anyag (idOltoanyag, Termeknev, kotelezo, eletkorkod, modja, OENO) VALUES
  (1, 'Infanrix hexa', 1, 3, 'im', NULL),
  (2, 'Prevenar 13', 1, 14, 'im', NULL),
  (3, 'Priorix', 1, 7, 'sc', NULL),
  (4, 'Tetraxim', 1, 10, 'im', NULL),
  (5, 'Boostrix', 1, 12, 'im', NULL),
  (10, 'Vaxigrip Tetra', 0, NULL, 'im', '99901'),
  (11, 'Pneumovax 23', 0, NULL, 'im', '99902'),
  (12, 'Havrix 1440', 0, NULL, 'im', '-'),
  (13, 'Engerix-B', 0, NULL, 'im', '99903');

CREATE TABLE oltasmod (
  kod VARCHAR(10) NOT NULL,
  szoveg VARCHAR(40) NULL,
  PRIMARY KEY (kod)
);

INSERT INTO oltasmod (kod, szoveg) VALUES
  ('id', 'intradermalis'),
  ('im', 'intramuscularis'),
  ('po', 'per os'),
  ('sc', 'subcutan');

CREATE TABLE oltashely (
  kod VARCHAR(10) NOT NULL,
  szoveg VARCHAR(40) NULL,
  PRIMARY KEY (kod)
);

INSERT INTO oltashely (kod, szoveg) VALUES
  ('BC', 'bal comb'),
  ('BF', 'bal felkar'),
  ('JC', 'jobb comb'),
  ('JF', 'jobb felkar'),
  ('SZ', 'száj');

CREATE TABLE oltasindikacio (
  indikacioAzon VARCHAR(10) NOT NULL,
  oltas VARCHAR(120) NULL,                  -- the products the indication belongs to
  Szoveg VARCHAR(120) NULL,
  PRIMARY KEY (indikacioAzon)
);

INSERT INTO oltasindikacio (indikacioAzon, oltas, Szoveg) VALUES
  ('10', 'Vaxigrip Tetra', '60 év feletti személy'),
  ('11', 'Vaxigrip Tetra', 'Krónikus szív- vagy tüdőbeteg'),
  ('12', 'Vaxigrip Tetra, Pneumovax 23', '65 év feletti személy'),
  ('13', 'Pneumovax 23', 'Szociális otthonban élő idős személy'),
  ('14', 'Vaxigrip Tetra', 'Egészségügyi dolgozó'),
  ('20', 'Pneumovax 23', 'Lép eltávolítása után'),
  ('30', 'Engerix-B', 'Dializált beteg');
