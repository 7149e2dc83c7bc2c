-- Driving-licence and small-boat fitness examinations: one row per patient, examination day and
-- kind. The examination form corrects the row of the visit day instead of adding a second one;
-- the unique key keeps two workstations from adding the same examination twice. The next
-- examination of a driving licence is also kept in beteg.JOGSIERV for the visit sheet's marker
-- and the expiring-licence list.
CREATE TABLE jogsi (
  id INT NOT NULL AUTO_INCREMENT,
  betegID INT NOT NULL,
  hajo TINYINT(1) NOT NULL DEFAULT 0,   -- 1 small boat, 0 driving licence
  DATUM DATE NOT NULL,                  -- the examination (visit) day
  JOGSISZAMA VARCHAR(20) NULL,          -- driving-licence number
  ALKALMAS INT NULL,                    -- 0 unfit, 1 fit, 2 fit with a restriction
  ELOZOFELT VARCHAR(100) NULL,          -- restrictions already entered in the licence
  KOVVIZSG DATE NULL,                   -- the next examination
  FELTETEL VARCHAR(255) NULL,           -- the restriction chosen now (with ALKALMAS 2 only)
  ORVOS VARCHAR(20) NULL,               -- stamp number of the examining doctor
  SZIGSZ VARCHAR(20) NULL,              -- identity-card number
  CSOPORT INT NULL,                     -- health group, 1 or 2
  tartalek VARCHAR(50) NULL,            -- kept empty
  PRIMARY KEY (id),
  UNIQUE KEY jogsi_vizsgalat (betegID, DATUM, hajo),
  KEY jogsi_datum (DATUM)
);
