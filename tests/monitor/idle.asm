; idle.asm: IDLE.COM fills the monitor's buffer nearly full with one-byte writes to two
; files in turn (records that do not merge), presses a key and reads it with function
; 08h, for IDLELYR.COM to make DOS idle there; then it writes the size that LOG.DAT has
; at that moment to standard output as LOG_SIZE=SIZE (low word). Then the same again
; with only a few writes, the buffer far from full.
%include "testprog.inc"

WRITES  equ 143
FEW_WRITES equ 3

main:
        mov si, tag
        call report_psp
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_1
        int 21h                         ; handle 5
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_2
        int 21h                         ; handle 6
        mov cx, WRITES
        call write_and_wait
        mov cx, FEW_WRITES
        call write_and_wait
        mov ah, 3Eh
        mov bx, 5
        int 21h
        mov ah, 3Eh
        mov bx, 6
        int 21h
        jmp finish

; write_and_wait: CX writes to each file, a key read, and LOG.DAT's size reported.
; Changes: AX, BX, CX, DX, SI, DI.
write_and_wait:
.write:
        push cx
        mov bx, 5
        mov ah, 40h
        mov cx, 1
        mov dx, tag
        int 21h
        mov bx, 6
        mov ah, 40h
        mov cx, 1
        mov dx, tag
        int 21h
        pop cx
        loop .write
        mov ah, 05h
        mov cx, 1C0Dh                   ; Enter
        int 16h
        mov ah, 08h
        int 21h
        mov ax, 3D00h
        mov dx, log
        int 21h
        mov bx, ax
        mov ax, 4202h
        xor cx, cx
        xor dx, dx
        int 21h
        push ax
        mov ah, 3Eh
        int 21h
        mov si, size_tag
        call report_text
        pop ax
        call report_hex
        ret

tag             db "IDLE", 0
size_tag        db "LOG_SIZE=", 0
name_1          db "IDLE1.TXT", 0
name_2          db "IDLE2.TXT", 0
log             db "LOG.DAT", 0
