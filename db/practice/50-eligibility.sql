-- The log of online insurance-status checks: one row per check, with the transaction code the
-- insurer's service returned. The log browser reads it month by month.
CREATE TABLE ojote (
  id INT NOT NULL AUTO_INCREMENT,
  DATUM DATE NOT NULL,
  TAJ VARCHAR(25) NULL,
  TRANKOD VARCHAR(40) NULL,
  PRIMARY KEY (id),
  KEY ojote_datum (DATUM)
);
