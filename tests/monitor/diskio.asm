; diskio.asm: DISKIO.COM makes the calls during which DISKLAYR.COM moves sectors.
%include "testprog.inc"

main:
        mov sp, stack_top
        mov ah, 4Ah
        mov bx, (stack_top - $$ + 100h + 15) / 16
        int 21h
        mov ah, 3Ch
        xor cx, cx
        mov dx, name_d
        int 21h                         ; handle 5
        mov bx, ax
        mov ah, 40h
        mov cx, 2048
        mov dx, data
        int 21h
        mov ah, 40h
        mov cx, 1024
        mov dx, data
        int 21h
        mov ah, 3Eh
        int 21h
        mov ax, 3D00h
        mov dx, name_d
        int 21h                         ; handle 5
        mov bx, ax
        mov ah, 3Fh
        mov cx, 2560
        mov dx, data
        int 21h
        mov ah, 3Fh
        mov cx, 100
        mov dx, data
        int 21h
        ; the child reads handle 5 too
        mov [exec_block + 4], cs
        mov ax, 4B00h
        mov dx, child
        mov bx, exec_block
        int 21h
        mov bx, 5
        mov ah, 3Eh
        int 21h
        mov ah, 0Fh
        mov dx, fcb
        int 21h
        mov ah, 1Ah
        mov dx, data
        int 21h
        mov ah, 14h
        mov dx, fcb
        int 21h
        mov ah, 10h
        mov dx, fcb
        int 21h
        mov si, tag
        call report_psp
        jmp finish

tag             db "DISKIO", 0
name_d          db "D.DAT", 0
child           db "CHILD.COM", 0
exec_block      dw 0, tail, 0, 5Ch, 0, 6Ch, 0
tail            db 0, 0Dh
fcb             db 0, "D       DAT"
                times 25 db 0
data            times 3072 db 'd'
                times 256 db 0
stack_top:
